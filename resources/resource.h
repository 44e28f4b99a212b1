// Resource ids of the library.
#pragma once

// Operands
#define IDS_UNKNOWN_OPERAND             3112

// Generic error texts
#define IDS_UNKNOWN_ERROR_CODE          2100
#define IDS_ERROR_CODE_FORMAT           2101
#define IDS_UNKNOWN_SERVICES_ERROR      2499
#define IDS_E_UNEXPECTED                2201
#define IDS_E_FAIL                      2209
#define IDS_ALREADY_EXISTS              2608

// Error-code texts of the environment
#define IDS_NO_MAIN_ROUTINE             2545
#define IDS_COMMS_TIMED_OUT             2561
#define IDS_MENDREL_CALL_FAILED         2562
#define IDS_ROUTINE_VERIFY_FAILED       2716
#define IDS_UNEXPLAINED_ERROR           2730
#define IDS_CONTROLLER_OUT_OF_MEMORY    3080

// Communication status texts
#define IDS_STATUS_CONNECTION_FAILURE   2993
#define IDS_STATUS_UNKNOWN_SOTTLE       3141

// Check-box trees
#define IDS_CHECK_INCLUDED              3250
#define IDS_CHECK_NOT_INCLUDED          3251
#define IDS_CHECK_ALL_CHILDREN          3252
#define IDS_CHECK_SOME_CHILDREN         3253
#define IDS_CHECK_NO_CHILDREN           3254

// Icons
#define IDI_WARNING_SMALL               2000

// Cursors
#define IDC_LINK_HAND                   2000

// Bitmaps
#define IDB_TREE_EXPAND_BOXES           2336
#define IDB_TREE_CHECK_BOXES            3336
#define IDB_SAFETY_WATERMARK            3375

// Message boxes
#define IDD_SAVE_OPTIONS_BOX            2000
#define IDD_MESSAGE_BOX                 2001
#define IDC_SAVE_ICON                   3101
#define IDC_SAVE_QUESTION               3102
#define IDC_SAVE_YES_TO_ALL             3100
#define IDC_SAVE_HELP                   57670
#define IDC_MESSAGE_BOX_ICON            3120
#define IDC_MESSAGE_BOX_TEXT            3121

// Condition and action dialog
#define IDS_CONDITION_LABEL             2004
#define IDD_CONDITION_ACTION            3275
#define IDC_CONDITION_TEXT              3279
#define IDC_CONDITION_LABEL             3280
// Edit context menus
#define IDS_EDIT_COPY                   2095
#define IDS_EDIT_CUT                    2099
#define IDS_EDIT_PASTE                  2107
#define IDS_EDIT_UNDO                   2108
#define IDS_EDIT_SELECT_ALL             2109
#define IDS_EDIT_DELETE                 2110

// Documentation languages and the translation viewer
#define IDS_DOCLANG_NONE                3330
#define IDS_DOCLANG_CUSTOM              3331
#define IDS_DOCLANG_ALL                 3332
#define IDS_DOCLANG_WITH_CONTENT        3333
#define IDD_TRANSLATION_VIEWER          3288
#define IDC_TRANSLATION_LANGUAGE        3289
#define IDC_TRANSLATION_PASTE           3290
#define IDC_TRANSLATION_TEXT            3291
#define IDC_TRANSLATION_HELP            9
#define IDB_TRANSLATION_PASTE           3360
#define IDB_TRANSLATION_LANGUAGES       3362

// Options dialog
#define IDD_OPTIONS                     2337
#define IDC_OPTIONS_TREE                1000
#define IDC_OPTIONS_APPLY               3115
#define IDC_OPTIONS_RESET               3116
#define IDC_OPTIONS_PAGE_FRAME          3118
#define IDC_OPTIONS_TITLE               3122
#define IDC_OPTIONS_SEPARATOR           3123
#define IDC_OPTIONS_HELP                3125

// Status bar
#define ID_INDICATOR_TIME               3091

// Bar graph
#define IDS_BAR_GRAPH_VALUE_PLACEHOLDER 3230
#define IDS_BAR_GRAPH_TOTAL             3258
#define IDS_BAR_GRAPH_BYTES             3259
#define IDS_BAR_GRAPH_LARGEST_BLOCK     3260
#define IDS_BAR_GRAPH_FREE              3261
#define IDS_BAR_GRAPH_USED              3262
#define IDS_BAR_GRAPH_MAX_USED          3263

// The drop-down dialog's default template
#define IDD_QV_DROPDOWN_DIALOG          2925
#define IDC_QV_DROPDOWN_LIST            2928
#define IDC_QV_DROPDOWN_SCOPE           3119

// Progress animation
#define IDD_ANIMATE_PROGRESS            2341
#define IDC_ANIMATE_PROGRESS_AVI        2340
#define IDC_ANIMATE_PROGRESS_TEXT       2342
#define IDC_ANIMATE_PROGRESS_SUBSYS     3117
#define IDR_AVI_PROGRESS_DOCUMENT       2338
#define IDR_AVI_PROGRESS_SMALL          138

// Colour picker and its palette popup: the colour names and the custom box's caption
#define IDS_COLOR_BLACK                 2017
#define IDS_COLOR_BROWN                 2018
#define IDS_COLOR_DARK_OLIVE_GREEN      2019
#define IDS_COLOR_DARK_GREEN            2020
#define IDS_COLOR_DARK_TEAL             2021
#define IDS_COLOR_DARK_BLUE             2022
#define IDS_COLOR_INDIGO                2023
#define IDS_COLOR_DARK_GREY             2024
#define IDS_COLOR_DARK_RED              2025
#define IDS_COLOR_ORANGE                2026
#define IDS_COLOR_DARK_YELLOW           2027
#define IDS_COLOR_GREEN                 2028
#define IDS_COLOR_TEAL                  2029
#define IDS_COLOR_BLUE                  2030
#define IDS_COLOR_BLUE_GREY             2031
#define IDS_COLOR_GREY_40               2032
#define IDS_COLOR_RED                   2033
#define IDS_COLOR_LIGHT_ORANGE          2034
#define IDS_COLOR_LIME                  2035
#define IDS_COLOR_SEA_GREEN             2036
#define IDS_COLOR_AQUA                  2037
#define IDS_COLOR_LIGHT_BLUE            2038
#define IDS_COLOR_VIOLET                2039
#define IDS_COLOR_GREY_50               2040
#define IDS_COLOR_PINK                  2041
#define IDS_COLOR_GOLD                  2042
#define IDS_COLOR_YELLOW                2043
#define IDS_COLOR_BRIGHT_GREEN          2044
#define IDS_COLOR_TURQUOISE             2045
#define IDS_COLOR_SKY_BLUE              2046
#define IDS_COLOR_PLUM                  2047
#define IDS_COLOR_LIGHT_GREY            2048
#define IDS_COLOR_ROSE                  2049
#define IDS_COLOR_TAN                   2050
#define IDS_COLOR_LIGHT_YELLOW          2051
#define IDS_COLOR_PALE_GREEN            2052
#define IDS_COLOR_PALE_TURQUOISE        2053
#define IDS_COLOR_PALE_BLUE             2054
#define IDS_COLOR_LAVENDER              2055
#define IDS_COLOR_WHITE                 2056
#define IDS_COLOR_MORE_COLORS           2156

// Direct-command dialog
#define IDD_DIRECT_COMMAND              3127
#define IDB_DIRECT_COMMAND_FOLDERS      3111
#define IDC_DIRECT_COMMAND_LABEL        3228
#define IDC_DIRECT_COMMAND_ERROR        3223
#define IDC_DIRECT_COMMAND_EXECUTE      3224
#define IDC_DIRECT_COMMAND_SHUTDOWN     3225
#define IDC_DIRECT_COMMAND_DANGER       1032
#define IDC_DIRECT_COMMAND_DANGER_ICON  3243

// Software licence agreement
#define IDD_LICENSE_AGREEMENT           3126
#define IDC_LICENSE_DOCUMENT            3127
#define IDC_LICENSE_QUESTION            3129
#define IDC_LICENSE_ICON                3130
#define IDC_LICENSE_INTRO               3373
#define IDR_LICENSE_AGREEMENT           3372
