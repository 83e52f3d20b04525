#pragma once

// Parts of error messages
#define IDS_FILE_CONTEXT 55336
#define IDS_SERVICE_CONTEXT 55344
#define IDS_DRIVER_CONTEXT 55345

// Check list boxes
#define IDB_CHECKED 10000
#define IDB_UNCHECKED 10001
#define IDB_THIRD_STATE 10002

// The buttons of an editable list, unless its owner names others
#define IDC_LIST_BROWSE 2012
#define IDC_LIST_DELETE 2013
#define IDC_LIST_MODIFY 2713
#define IDC_LIST_ADD 2714
