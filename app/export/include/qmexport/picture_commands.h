#pragma once
// The two picture commands of the main window: copy a picture of the tab
// control to the clipboard, and save it as a BMP file the user picks. Both
// block the GUI thread until they are done and report through a message box.

#include <QDate>
#include <QString>

#include <functional>

#include "qmexport/vantrel_binding.h"

class QWidget;

namespace qmexport {

enum class MessageKind { Information, Warning };

using ShowMessage = std::function<void(QWidget* parent, MessageKind kind, const QString& text)>;

struct PictureCommandOptions {
  ShowMessage showMessage;       // empty: a modal message box
  std::function<QDate()> today;  // empty: the system's local date
  QString temporaryFolder;       // empty: the system's temporary folder
  QString dialogFolder;          // empty: the program's own folder
};

class PictureCommands {
 public:
  explicit PictureCommands(PictureCommandOptions options = {}, VantrelBinding binding = {});

  // Captures the tab control, writes it as "<date stamp>" (BMP) and
  // "tmp<date stamp>.jpg" (JPEG, quality 75) into the temporary folder and
  // puts the JPEG on the clipboard. A failure of any step says "复制失败！".
  void copyPicture(QWidget* tabControl, QWidget* messageParent);

  // Captures the tab control, asks for a file name in the save dialog (owned
  // by the owner's window) and writes the BMP there. Cancelling does nothing.
  void savePicture(QWidget* tabControl, QWidget* owner);

  // The two files of the copy command for the given day.
  QString copyBmpPath(QDate day) const;
  QString copyJpegPath(QDate day) const;

 private:
  bool writeAndCopy(QWidget* tabControl, vantrel::CopyImageToClipboardFn copyToClipboard);
  void show(QWidget* parent, MessageKind kind, const QString& text) const;
  QDate today() const;

  PictureCommandOptions options_;
  VantrelBinding binding_;
};

}  // namespace qmexport
