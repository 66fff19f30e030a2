// Stand-ins for the stages that later work provides. Each one is marked with
// what it stands for; delete it when the real one lands (and its declaration
// in later_stages.h). Both builds now generate code, optimize it and write
// their object files through their own stages; nothing stands in here.
#include "compiler/driver/later_stages.h"
