// Linked with every object of quelvo_data and without Qt Widgets: the build fails
// here if the sign-in state or the database layer ever calls into windows.
#include "core/GlobalVars.h"

int main()
{
    GlobalVars::reset();
    return 0;
}
