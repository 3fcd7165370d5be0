// The list of the app's component types. A new app component gets one line here.
#include "app/AppTypes.h"

#include "app/chart_views/ChartView.h"
#include "app/chart_views/ListenerView.h"
#include "app/common/AnalyticsManager.h"
#include "app/init_scene/AdsConsentController.h"
#include "app/init_scene/AdsManager.h"
#include "app/init_scene/AudioController.h"
#include "app/init_scene/Initializer.h"
#include "app/init_scene/SceneLoader.h"
#include "app/init_scene/Undestroyable.h"
#include "app/main_scene/BannerRoom.h"
#include "app/main_scene/ChartLegend.h"
#include "app/main_scene/HoleNumbers.h"
#include "app/main_scene/InputController.h"
#include "app/main_scene/KeyProperty.h"
#include "app/main_scene/KeyboardController.h"
#include "app/main_scene/LanguageOption.h"
#include "app/main_scene/LongPressButton.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/ObjectsAligner.h"
#include "app/main_scene/OutputController.h"
#include "app/main_scene/OverblowMark.h"
#include "app/main_scene/PhotoViewer.h"
#include "app/main_scene/PianoKeyFocus.h"
#include "app/main_scene/RotatedPianoAligner.h"
#include "app/main_scene/SettingsMenu.h"
#include "app/main_scene/ToolboxAligner.h"
#include "app/main_scene/ToolboxPianoAligner.h"
#include "app/main_scene/UsageStatisticsSwitch.h"
#include "app/three_d/ControlCamera.h"
#include "app/three_d/Manager3dMode.h"
#include "app/three_d/Manager3dVersion.h"
#include "app/three_d/TouchCamera.h"
#include "app/three_d/VariantOption.h"
#include "app/three_d/VariantSwitch.h"
#include "app/three_d/ViewpointCaption.h"
#include "app/ui/BackdropButton.h"
#include "app/ui/CentredOver.h"
#include "app/ui/FillBelow.h"
#include "app/ui/FitByHeightScaler.h"
#include "app/ui/FitByWidthScaler.h"
#include "app/ui/FitPaddingChanger.h"
#include "app/ui/HangUnder.h"
#include "app/ui/LeftEdgeFrom.h"
#include "app/ui/LinkIsActive.h"
#include "app/ui/NoticeView.h"
#include "app/ui/OneTimeHint.h"
#include "app/ui/PositionChanger.h"
#include "app/ui/ReachTo.h"
#include "app/ui/RectTransformAttacher.h"
#include "app/ui/SafeAreaFitter.h"
#include "app/ui/ScaleAspectChanger.h"
#include "app/ui/ScaleChanger.h"
#include "app/ui/StaysUpright.h"
#include "app/ui/TabHighlight.h"
#include "app/ui/TurnAside.h"
#include "engine/scene/ComponentRegistry.h"
#include "sdk/ads/HouseAdView.h"
#include "sdk/consent/ConsentFormView.h"
#include "sdk/localization/LocalizedText.h"
#include "sdk/rating/RateBox.h"
#include "sdk/rating/RateBoxDialogView.h"

void RegisterAppTypes() {
    engine::ComponentRegistry::Register<Undestroyable>();
    engine::ComponentRegistry::Register<SceneLoader>();
    engine::ComponentRegistry::Register<Initializer>();
    engine::ComponentRegistry::Register<AdsManager>();
    engine::ComponentRegistry::Register<AdsConsentController>();
    engine::ComponentRegistry::Register<AnalyticsManager>();
    engine::ComponentRegistry::Register<AudioController>();
    engine::ComponentRegistry::Register<MainSceneController>();
    engine::ComponentRegistry::Register<OutputController>();
    engine::ComponentRegistry::Register<InputController>();
    engine::ComponentRegistry::Register<KeyboardController>();
    engine::ComponentRegistry::Register<KeyProperty>();
    engine::ComponentRegistry::Register<LongPressButton>();
    engine::ComponentRegistry::Register<PianoKeyFocus>();
    engine::ComponentRegistry::Register<OverblowMark>();
    engine::ComponentRegistry::Register<HoleNumbers>();
    engine::ComponentRegistry::Register<ChartLegend>();
    engine::ComponentRegistry::Register<ChartView>();
    engine::ComponentRegistry::Register<ListenerView>();
    engine::ComponentRegistry::Register<RateBox>();
    engine::ComponentRegistry::Register<LocalizedText>();
    engine::ComponentRegistry::Register<LinkIsActive>();
    engine::ComponentRegistry::Register<NoticeView>();
    engine::ComponentRegistry::Register<BackdropButton>();
    engine::ComponentRegistry::Register<TabHighlight>();
    engine::ComponentRegistry::Register<OneTimeHint>();
    engine::ComponentRegistry::Register<SettingsMenu>();
    engine::ComponentRegistry::Register<UsageStatisticsSwitch>();
    engine::ComponentRegistry::Register<LanguageOption>();
    engine::ComponentRegistry::Register<ConsentFormView>();
    engine::ComponentRegistry::Register<HouseAdView>();
    engine::ComponentRegistry::Register<BannerRoom>();
    engine::ComponentRegistry::Register<TakesBannerRoom>();
    engine::ComponentRegistry::Register<RateBoxDialogView>();
    engine::ComponentRegistry::Register<Manager3dVersion>();
    engine::ComponentRegistry::Register<Manager3dMode>();
    engine::ComponentRegistry::Register<ControlCamera>();
    engine::ComponentRegistry::Register<ViewpointCaption>();
    engine::ComponentRegistry::Register<TouchCamera>();
    engine::ComponentRegistry::Register<VariantSwitch>();
    engine::ComponentRegistry::Register<VariantOption>();
    engine::ComponentRegistry::Register<PhotoViewer>();
    engine::ComponentRegistry::Register<FitByHeightScaler>();
    engine::ComponentRegistry::Register<FitByWidthScaler>();
    engine::ComponentRegistry::Register<PositionChanger>();
    engine::ComponentRegistry::Register<FitPaddingChanger>();
    engine::ComponentRegistry::Register<TurnAside>();
    engine::ComponentRegistry::Register<StaysUpright>();
    engine::ComponentRegistry::Register<RectTransformAttacher>();
    engine::ComponentRegistry::Register<ScaleChanger>();
    engine::ComponentRegistry::Register<ScaleAspectChanger>();
    engine::ComponentRegistry::Register<RotatedPianoAligner>();
    engine::ComponentRegistry::Register<ToolboxAligner>();
    engine::ComponentRegistry::Register<ToolboxPianoAligner>();
    engine::ComponentRegistry::Register<ObjectsAligner>();
    engine::ComponentRegistry::Register<SafeAreaFitter>();
    engine::ComponentRegistry::Register<FillBelow>();
    engine::ComponentRegistry::Register<HangUnder>();
    engine::ComponentRegistry::Register<ReachTo>();
    engine::ComponentRegistry::Register<LeftEdgeFrom>();
    engine::ComponentRegistry::Register<CentredOver>();
}
