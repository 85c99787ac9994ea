#pragma once
// The export commands of the main window: copy a picture of the tab control
// to the clipboard, save it as a PNG or BMP file the user picks, and copy the
// chart as text. They run on the GUI thread and block it until done. Failures
// are shown in a message box; a successful copy is only reported to the
// caller (for a status-bar line), a successful save also in a box.

#include <QDate>
#include <QString>

#include <functional>

#include "qmexport/vantrel_binding.h"

class QWidget;

namespace chart {
struct Chart;
}

namespace qmexport {

enum class MessageKind { Information, Warning };

using ShowMessage = std::function<void(QWidget* parent, MessageKind kind, const QString& text)>;

struct PictureCommandOptions {
    ShowMessage showMessage;       // empty: a modal message box
    std::function<QDate()> today;  // empty: the system's local date
    // The folder of the copy command's files; empty: userTemporaryFolder().
    // Either way it is prepared with preparePrivateFolder() before use.
    QString temporaryFolder;
    // Where the save dialog starts while no folder has been used yet; empty:
    // the user's Pictures folder, or the home folder when there is none.
    QString dialogFolder;
};

class PictureCommands {
public:
    explicit PictureCommands(PictureCommandOptions options = {}, VantrelBinding binding = {});

    // Captures the tab control, writes it as "<date stamp>" (BMP) and
    // "tmp<date stamp>.jpg" (JPEG, quality 75) into the user's temporary
    // folder and puts the JPEG on the clipboard. True on success, which is
    // shown nowhere (texts::kCopySucceeded is the status-bar line for it); a
    // failure of any step is shown as "复制失败！" with the reason if known.
    bool copyPicture(QWidget* tabControl, QWidget* messageParent);

    // Captures the tab control and asks for a file in the save dialog (owned
    // by the owner's window), offering PNG first and BMP, starting in
    // saveDialogFolder() with `suggestedBaseName` (made safe with
    // safeFileName, e.g. from suggestedPictureName) plus ".png" filled in.
    // Writes the picture in the format of the chosen suffix (".bmp": BMP, else
    // PNG) and confirms it in a box. Returns the path written; empty when
    // cancelled or failed.
    QString savePicture(QWidget* tabControl, QWidget* owner, const QString& suggestedBaseName = {});

    // Puts the chart on the clipboard as the text grid qmchart prints. True on
    // success (texts::kTextCopySucceeded is the status-bar line for it); a
    // failure is shown.
    bool copyChartText(const chart::Chart& chart, QWidget* messageParent);

    // The folder of the last picture saved, or the one given to
    // setLastSaveFolder; empty while there is none. For keeping in settings.
    QString lastSaveFolder() const;
    void setLastSaveFolder(const QString& folder);

    // Where the next save dialog starts: the last save folder while it is a
    // folder the user may write to, else the dialog folder of the options,
    // else the user's Pictures folder, else the home folder. Never the
    // program's own folder.
    QString saveDialogFolder() const;

    // The picture file of the copy command for the given day; empty when
    // the temporary folder cannot be used.
    QString copyBmpPath(QDate day) const;

private:
    bool writeAndCopy(QWidget* tabControl, vantrel::CopyImageToClipboardFn copyToClipboard, QString* reason);
    QString temporaryFolder(QString* error) const;
    void show(QWidget* parent, MessageKind kind, const QString& text) const;
    QDate today() const;

    PictureCommandOptions options_;
    VantrelBinding binding_;
    QString lastSaveFolder_;
};

}  // namespace qmexport
