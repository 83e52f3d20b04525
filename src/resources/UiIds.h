#pragma once

// Parts of error messages
#define IDS_FILE_CONTEXT 55336
