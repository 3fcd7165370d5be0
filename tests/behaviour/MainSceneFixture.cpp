#include "MainSceneFixture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

#include <sndfile.h>
#include <unistd.h>

#include "app/AppTypes.h"
#include "app/three_d/Manager3dVersion.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/mesh/Model.h"
#include "engine/render/SpriteLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Text.h"
#include "sdk/localization/Localization.h"

namespace fs = std::filesystem;

namespace mainscene {

namespace {

// The clips that the Tenor notes name, so that every Tenor note sounds.
const char* const TENOR_NOTES[] = {"C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4"};

}  // namespace

MainSceneRig::MainSceneRig() : platform(1080, 1920) {
    static int serial = 0;
    scratch = fs::temp_directory_path() /
              ("sorvane-mainscene-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    assets = scratch / "assets";
    dataDir = scratch / "data";
    // A folder of this name is left from a process that had this id before and did not get to
    // remove it (killed or crashed): no live process has it, so it goes.
    fs::remove_all(scratch);
    fs::create_directories(dataDir);
    fs::copy(fs::path(SORVANE_FIXTURES) / "mainscene", assets, fs::copy_options::recursive);
    for (const char* note : TENOR_NOTES) WriteClip(std::string("Tenor_") + note + ".wav", CLIP_SECONDS);
    WriteClip("Tenor_C5.wav", LONG_CLIP_SECONDS);

    engine::Log::SetConsoleEnabled(false);
    engine::Input::Reset();
    engine::RegisterEngineTypes();
    RegisterAppTypes();
    preferences = std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::InDirectory(dataDir));
    currentPreferences.emplace(*preferences);
    platform.SetDataDirectory(dataDir);
    store = std::make_unique<engine::ResourceStore>(assets);
    engine::RegisterTemplateLoader(*store);
    engine::RegisterAudioClipLoader(*store);
    engine::RegisterSpriteLoader(*store);
    engine::RegisterModelLoader(*store);
    // Phrases of the fixture's language: "Alto" and "AltoFull" have none.
    Localization::SetTable("English", {{"Variant", "Variant "},
                                       {"Tenor", "Tenor"},
                                       {"TenorFull", "Tenor recorder"},
                                       {"Soprano", "Soprano"},
                                       {"SopranoFull", "Soprano recorder"},
                                       {"English", "English names"},
                                       {"Solfege", "Do Re Mi"},
                                       {"YoutubeLink", "https://video.example/sorvane"},
                                       {"NoticeSoundsMissing", "No sound"},
                                       {"VariantOf", " of {0}"}});
}

MainSceneRig::~MainSceneRig() {
    Localization::SetTable("English", {});
    engine::Input::Reset();
    engine::Log::SetConsoleEnabled(true);
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

void MainSceneRig::EditDocument(const std::string& resourcePath, const std::function<void(engine::Json&)>& edit) {
    fs::path file = assets / (resourcePath + ".json");
    engine::Json document = engine::Json::parse(std::ifstream(file));
    edit(document);
    std::ofstream(file) << document.dump(1);
}

void MainSceneRig::UseShippedAssets() {
    for (const char* folder : {"Scenes", "Templates", "Json", "Sprites", "Localization", "FlutePhotos"})
        fs::copy(fs::path(SORVANE_ASSETS) / folder, assets / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::map<std::string, std::string, std::less<>> english;
    engine::Json phrases = engine::Json::parse(std::ifstream(fs::path(SORVANE_ASSETS) / "Localization/English.json"));
    for (auto& [phrase, text] : phrases.items()) english[phrase] = text.get<std::string>();
    Localization::SetTable("English", std::move(english));
}

void MainSceneRig::WriteAsset(const std::string& relativeFile, const std::string& text) {
    fs::create_directories((assets / relativeFile).parent_path());
    std::ofstream(assets / relativeFile) << text;
}

void MainSceneRig::RemoveAsset(const std::string& relativeFile) { fs::remove(assets / relativeFile); }

void MainSceneRig::WriteClip(const std::string& fileName, double seconds) {
    constexpr int RATE = 8000;
    const int frames = static_cast<int>(std::lround(seconds * RATE));
    fs::create_directories(assets / "Sounds");
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open((assets / "Sounds" / fileName).string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(sound, nullptr) << fileName;
    SF_INSTRUMENT instrument{};
    instrument.loop_count = 1;
    instrument.loops[0] = {SF_LOOP_FORWARD, static_cast<unsigned>(frames / 5), static_cast<unsigned>(frames * 3 / 5),
                           0};
    sf_command(sound, SFC_SET_INSTRUMENT, &instrument, sizeof instrument);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = 0.25f * std::sin(static_cast<float>(i) * 0.35f);
    sf_writef_float(sound, samples.data(), frames);
    sf_close(sound);
}

engine::PreferenceStore MainSceneRig::SavedPreferences() const { return engine::PreferenceStore::InDirectory(dataDir); }

AudioController& MainSceneRig::CreateAudioController(int effectSources) {
    if (!audio) {
        engine::GameObject* object = world.CreateObject("AudioController");
        world.DontDestroyOnLoad(object);
        audio = object->AddComponent<AudioController>();
        audio->otherSoundsSourcesCount = effectSources;
        audio->Init();
    }
    return *audio;
}

void MainSceneRig::StartScene(const std::string& name) {
    CreateAudioController();
    engine::EventSystem::EnsureInstalled(world);
    world.ActivateScene(engine::LoadSceneFromStore(*store, name));
    Frame();
}

void MainSceneRig::Frame(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Input::BeginFrame();
        world.Tick(FRAME);
        speaker.Advance(FRAME);
    }
}

engine::Vec2 MainSceneRig::ScreenPoint(const engine::GameObject& object) {
    std::optional<engine::Vec2> point = engine::ScreenPointOf(object);
    if (!point) ADD_FAILURE() << object.Path() << " is not on the screen";
    return point.value_or(engine::Vec2{});
}

engine::Vec2 MainSceneRig::ScreenPoint(const std::string& path) { return ScreenPoint(Object(path)); }

void MainSceneRig::Press(const std::string& path) {
    engine::Vec2 p = ScreenPoint(path);
    engine::Input::MouseMove(p);
    engine::Input::MouseButtonDown(0, p);
}

void MainSceneRig::Release(const std::string& path) { ReleaseAt(ScreenPoint(path)); }

void MainSceneRig::ReleaseAt(engine::Vec2 screen) {
    engine::Input::MouseMove(screen);
    engine::Input::MouseButtonUp(0, screen);
}

void MainSceneRig::Tap(const std::string& path) {
    Press(path);
    Frame();
    Release(path);
    Frame();
}

engine::GameObject& MainSceneRig::Object(const std::string& path) {
    engine::GameObject* o = world.ActiveScene().FindByPath(path);
    if (!o) o = world.PersistentScene().FindByPath(path);
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error("no object " + path);
    }
    return *o;
}

std::string MainSceneRig::TextOf(const std::string& path) { return Get<engine::Text>(path).GetText(); }

MainSceneController& MainSceneRig::Controller() { return Get<MainSceneController>("Main"); }
OutputController& MainSceneRig::Output() { return Get<OutputController>("Main"); }
KeyboardController& MainSceneRig::Keyboard() { return Get<KeyboardController>("Main"); }
AudioController& MainSceneRig::Audio() { return CreateAudioController(); }

const Note& MainSceneRig::CurrentNote() {
    const Note* note = Controller().CurrentNote();
    if (!note) throw std::runtime_error("no current note");
    return *note;
}

int MainSceneRig::CurrentNoteIndex() {
    const MainSceneController& c = Controller();
    for (const Flute& f : c.Flutes())
        if (f.name == c.CurrentFluteName())
            for (size_t i = 0; i < f.notes.size(); ++i)
                if (&f.notes[i] == c.CurrentNote()) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> MainSceneRig::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics.Recorded()) names.push_back(e.name);
    return names;
}

bool MainSceneRig::ShowsStopPicture() {
    const auto& sprite = Get<engine::Image>("Canvas/BtnPlay").GetSprite();
    if (!sprite) ADD_FAILURE() << "the play button shows no picture";
    return sprite && sprite == Output().stopButtonImage;
}

std::string MainSceneRig::HoleStates() {
    std::string states;
    for (const auto& hole : Output().holes) {
        engine::GameObject* cover = hole ? hole->Child(1) : nullptr;
        engine::GameObject* half = cover ? cover->Child(0) : nullptr;
        engine::GameObject* full = cover ? cover->Child(1) : nullptr;
        if (!half || !full)
            states += '?';
        else if (!cover->ActiveSelf())
            states += 'o';
        else if (half->ActiveSelf() && !full->ActiveSelf())
            states += 'h';
        else if (!half->ActiveSelf() && full->ActiveSelf())
            states += 'x';
        else
            states += '?';
    }
    return states;
}

std::unique_ptr<MainSceneRig> ShippedRig(const Shipped& shipped) {
    namespace fs = std::filesystem;
    auto rig = std::make_unique<MainSceneRig>();
    std::vector<const char*> folders = {"Scenes", "Templates", "Json", "Sprites", "Localization", "FlutePhotos"};
    if (shipped.withSounds) folders.push_back("Sounds");
    // Linked in place of the fixture's folders: rigs are made by the dozen, and copies of the
    // pictures cost much more than links.
    for (const char* folder : folders) {
        fs::remove_all(rig->AssetsRoot() / folder);
        fs::create_directory_symlink(fs::path(SORVANE_ASSETS) / folder, rig->AssetsRoot() / folder);
    }
    if (shipped.chartMissing) {
        const fs::path json = rig->AssetsRoot() / "Json";
        fs::remove(json);
        fs::create_directory(json);
        for (const auto& file : fs::directory_iterator(fs::path(SORVANE_ASSETS) / "Json"))
            fs::create_symlink(file.path(), json / file.path().filename());
        fs::remove(json / "flutes_settings.json");
        std::ofstream(json / "flutes_settings.json") << "[]";
    }
    std::map<std::string, std::string, std::less<>> phrases;
    engine::Json table =
        engine::Json::parse(std::ifstream(fs::path(SORVANE_ASSETS) / ("Localization/" + shipped.language + ".json")));
    for (auto& [phrase, text] : table.items()) phrases[phrase] = text.get<std::string>();
    Localization::SetTable(shipped.language, std::move(phrases));
    if (shipped.variant3d) {
        fs::create_directory_symlink(fs::path(SORVANE_ASSETS) / "Models", rig->AssetsRoot() / "Models");
        rig->Preferences().SetInt(Manager3dVersion::REMEMBERED_VARIANT_KEY, 1);
    }
    rig->platform.SetScreenSize(shipped.width, shipped.height);
    rig->platform.SetSafeAreaInsets(shipped.safeArea);
    rig->StartScene();
    rig->Frame();
    return rig;
}

std::unique_ptr<MainSceneRig> ShippedRig(int width, int height, bool withSounds) {
    return ShippedRig(Shipped{.width = width, .height = height, .withSounds = withSounds});
}

}  // namespace mainscene
