#pragma once

// The applet's version, for the version resource and the About page.

#define APPLET_MAJOR 5
#define APPLET_MINOR 1
#define APPLET_BUILD 14
#define APPLET_LEVEL 500

#define APPLET_YEAR 2005
#define APPLET_MONTH 11
#define APPLET_DAY 14
#define APPLET_FIRST_YEAR 1989

#define APPLET_VERSION_TEXT "Version 5.01 of 2005-Nov-14 (Build 14)"
