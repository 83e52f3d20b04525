#pragma once

// Parts of error messages
#define IDS_FILE_CONTEXT 55336
#define IDS_SERVICE_CONTEXT 55344
#define IDS_DRIVER_CONTEXT 55345
