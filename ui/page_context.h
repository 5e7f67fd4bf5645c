// What every page of the main window works with: the one working-values
// record of the run, the bound data files and the message-box seam.
#pragma once

#include "data_files.h"
#include "message_boxes.h"
#include "work_values.h"

struct PageContext {
    galvora::TWorkValues& work;
    const DataFiles& files;
    MessageBoxes& messages;
};
