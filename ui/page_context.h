// What every page of the main window works with: the bound data files and
// the message-box seam.
#pragma once

#include "data_files.h"
#include "message_boxes.h"

namespace galvora::ui {

struct PageContext {
    const galvora::DataFiles& files;
    MessageBoxes& messages;
};

} // namespace galvora::ui
