// What every page of the main window works with: the bound data files and
// the message-box seam.
#pragma once

#include "files/data_files.h"
#include "common/message_boxes.h"

namespace galvora::ui {

struct PageContext {
    const galvora::DataFiles& files;
    MessageBoxes& messages;
};

} // namespace galvora::ui
