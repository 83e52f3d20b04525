#include "ui/UfxAppValues.h"

UfxAppValues& UfxGetAppValues()
{
    static UfxAppValues values;
    return values;
}
