#pragma once

// The vocabulary of analytics event and property names.
struct AnalyticsConstants {
    static constexpr const char* NamingButtonClick = "naming_button_click";
    static constexpr const char* FingeringButtonClick = "fingering_button_click";
    static constexpr const char* PianoButtonClick = "piano_button_click";
    static constexpr const char* YoutubeButtonClick = "youtube_button_click";
    static constexpr const char* SettingsButtonClick = "settings_button_click";
    static constexpr const char* SurveyButtonClick = "survey_button_click";
    static constexpr const char* GdprButtonClick = "gdpr_button_click";
    static constexpr const char* HandButtonClick = "hand_button_click";
    static constexpr const char* NextNoteButtonClick = "next_note_button_click";
    static constexpr const char* PreviousNoteButtonClick = "previous_note_button_click";
    static constexpr const char* NextNoteButtonHold = "next_note_button_hold";
    static constexpr const char* PreviousNoteButtonHold = "previous_note_button_hold";
    static constexpr const char* PlayButtonClick = "play_button_click";
    static constexpr const char* NextVariantButtonClick = "next_variant_button_click";
    static constexpr const char* PreviousVariantButtonClick = "previous_variant_button_click";
    static constexpr const char* ScaleUpPianoButtonClick = "scale_up_piano_button_click";
    static constexpr const char* ScaleDownPianoButtonClick = "scale_down_piano_button_click";
    static constexpr const char* NoteNameClick = "note_name_click";
    static constexpr const char* InstrumentImageClick = "instrument_image_click";
    static constexpr const char* InstrumentTypeClick = "instrument_type_click";
    static constexpr const char* StaffClick = "staff_click";
    static constexpr const char* NamingChanged = "naming_changed";
    static constexpr const char* FingeringChanged = "fingering_changed";
    static constexpr const char* YoutubeListItemClick = "youtube_list_item_click";

    static constexpr const char* AppName = "app_name";
    static constexpr const char* Language = "language";
    static constexpr const char* InstrumentType = "instrument_type";
    static constexpr const char* NamingType = "naming_type";
    static constexpr const char* FingeringType = "fingering_type";
    static constexpr const char* YoutubeListItem = "youtube_list_item";
    static constexpr const char* YoutubeListItemLink = "youtube_list_item_link";

    static constexpr const char* AppNameValue = "Sorvane_Android";
};
