/*
 * Adds the Split image and Merge images items to the Tools menu and connects them to a
 * SplitMergeCommands. That object is handed the bytes shown by the model, the callbacks and an Ask
 * function that gets file paths from a dialog, or from a prompt set in its place. Ask converts the
 * paths to file names in the local file system encoding.
 */
#include "app/ImageSplitCommands.h"

#include "app/HexViewModel.h"
#include "app/QtMenus.h"
#include "commands/CommandId.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace fenro {

namespace {

std::string FileName(const QString& path) {
    // encodeName gives the path in the local file system's 8-bit encoding, as the file commands
    // take std::string.
    return QFile::encodeName(path).toStdString();
}

} // namespace

ImageSplitCommands::ImageSplitCommands(QWidget& window, QMenu& tools, Parts parts)
    : QObject(&window), m_window(window), m_commands({parts.ui, parts.session, parts.unsavedEdits,
                                                      [&model = parts.model] { return model.Bytes(); },
                                                      std::move(parts.saved), std::move(parts.mayRun)}) {
    tools.addSeparator();
    m_split = tools.addAction(QtMenus::Text(ID_TOOLS_SPLIT_IMAGE));
    m_merge = tools.addAction(QtMenus::Text(ID_TOOLS_MERGE_IMAGES));
    connect(m_split, &QAction::triggered, this, &ImageSplitCommands::Split);
    connect(m_merge, &QAction::triggered, this, &ImageSplitCommands::Merge);
}

std::optional<SplitMergeCommands::Request> ImageSplitCommands::Ask(SplitMergeCommands::Mode mode) {
    const auto dialogMode = mode == SplitMergeCommands::Mode::Split ? SplitMergeDialog::Mode::Split
                                                                    : SplitMergeDialog::Mode::Merge;
    // A prompt set through SetPrompt replaces the dialog.
    const auto request = m_prompt ? m_prompt(dialogMode) : SplitMergeDialog::Ask(&m_window, dialogMode);
    // A cancelled prompt returns nothing, and SplitMergeCommands gets no request.
    if (!request) {
        return std::nullopt;
    }
    return SplitMergeCommands::Request{request->kind, FileName(request->first), FileName(request->second)};
}

void ImageSplitCommands::Split() {
    m_commands.Split([this](SplitMergeCommands::Mode mode) { return Ask(mode); });
}

void ImageSplitCommands::Merge() {
    m_commands.Merge([this](SplitMergeCommands::Mode mode) { return Ask(mode); });
}

} // namespace fenro
