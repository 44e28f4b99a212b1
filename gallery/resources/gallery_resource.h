// Resource ids of the gallery host's own resources. The host's string blocks must not share
// a block (16 ids) with the library's, or they would hide the library's strings.
#pragma once

// The condition and action dialog: accepting test edits of a rung
#define IDS_GALLERY_ACCEPT_EDITS_TITLE  40000
#define IDS_GALLERY_ACCEPT              40001
#define IDS_GALLERY_CANCEL              40002
#define IDS_GALLERY_HELP                40003
#define IDS_GALLERY_EDITED_RUNG         40016
#define IDS_GALLERY_PROGRAM             40017
#define IDS_GALLERY_ROUTINE             40018
#define IDS_GALLERY_RUNG                40019
#define IDS_GALLERY_TAGS_WRITTEN        40020
#define IDS_GALLERY_OUTPUT              40021
#define IDS_GALLERY_DESCRIPTION         40022
#define IDS_GALLERY_FILE                40023
#define IDS_GALLERY_OUTPUTS_CHECKED     40032
#define IDS_GALLERY_FORCES_ACTIVE       40033
#define IDR_GALLERY_START_PAGE          40040

// The options dialog: categories and pages of the sample project
#define IDS_GALLERY_OPT_DISPLAY         40100
#define IDS_GALLERY_OPT_EDITORS         40101
#define IDS_GALLERY_OPT_LADDER          40102
#define IDS_GALLERY_OPT_TEXT            40103
#define IDS_GALLERY_OPT_BLOCKS          40104
#define IDS_GALLERY_OPT_COMMS           40105
#define IDS_GALLERY_OPT_DISPLAY_DESC    40110
#define IDS_GALLERY_OPT_EDITORS_DESC    40111
#define IDS_GALLERY_OPT_LADDER_DESC     40112
#define IDS_GALLERY_OPT_COMMS_DESC      40115
#define IDD_GALLERY_OPT_DISPLAY         40120
#define IDD_GALLERY_OPT_LADDER          40121
#define IDD_GALLERY_OPT_COMMS           40122
#define IDD_GALLERY_OPT_EDITORS         40123

// Indicators: the palette static's pictures of the controller chassis
#define IDB_GALLERY_CHASSIS_256         40130
#define IDB_GALLERY_CHASSIS_16          40131

// The status bar: pane ids (their strings size the panes), the tray's icon tips and bitmaps
#define IDS_GALLERY_PANE_LINE           40048
#define IDS_GALLERY_PANE_RUNG           40049
#define IDS_GALLERY_PANE_TRAY           40050
#define IDS_GALLERY_TIP_CONTROLLER      40051
#define IDS_GALLERY_TIP_NETWORK         40052
#define IDS_GALLERY_TIP_COMMS           40053
#define IDB_GALLERY_TRAY_CONTROLLER     40100
#define IDB_GALLERY_TRAY_NETWORK        40101
#define IDB_GALLERY_TRAY_COMMS          40102

// The direct-command dialog: commands of the sample controller and the jog page
#define IDS_GALLERY_CMD_AXIS            40140
#define IDS_GALLERY_CMD_HOME            40141
#define IDS_GALLERY_CMD_JOG             40142
#define IDS_GALLERY_CMD_MOVE            40143
#define IDS_GALLERY_CMD_GROUP           40144
#define IDS_GALLERY_CMD_STOP            40145
#define IDS_GALLERY_CMD_AXIS_DESC       40150
#define IDS_GALLERY_CMD_JOG_DESC        40151
#define IDS_GALLERY_CMD_GROUP_DESC      40152
#define IDD_GALLERY_CMD_JOG             40160

// The host application's icons: the agreement shows the second
#define IDI_GALLERY_APPLICATION         40170
#define IDI_GALLERY_LICENSE             40171
