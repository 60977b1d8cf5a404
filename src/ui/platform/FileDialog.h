#pragma once
// The open and save dialogs built from a FileDialogSpec. Qt's own name filters
// take only ASCII patterns, so a pattern such as "????度成績.TLR" is given to
// Qt as a same-length ASCII stand-in and matched exactly by a proxy model.
#include <QString>
#include <memory>

#include "ui/platform/Dialogs.h"

class QFileDialog;

namespace solbeck {

enum class FileDialogMode { Open, Save };

// A dialog ready to exec(), showing spec's folder, file name and filters.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogSpec& spec, FileDialogMode mode);

}  // namespace solbeck
