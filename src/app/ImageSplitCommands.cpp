#include "app/ImageSplitCommands.h"

#include "app/HexViewModel.h"
#include "app/QtMenus.h"
#include "commands/CommandId.h"
#include "files/ImageSplitFiles.h"
#include "programmer/RomTypeTable.h"
#include "session/ProgrammerSession.h"
#include "session/UnsavedEditsCheck.h"
#include "ui/WindowInterface.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>

#include <algorithm>

namespace fenro {

namespace {

std::string FileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

ImageSplitCommands::ImageSplitCommands(QWidget& window, QMenu& tools, Parts parts)
    : QObject(&window), m_window(window), m_parts(std::move(parts)) {
    tools.addSeparator();
    m_split = tools.addAction(QtMenus::Text(ID_TOOLS_SPLIT_IMAGE));
    m_merge = tools.addAction(QtMenus::Text(ID_TOOLS_MERGE_IMAGES));
    connect(m_split, &QAction::triggered, this, &ImageSplitCommands::Split);
    connect(m_merge, &QAction::triggered, this, &ImageSplitCommands::Merge);
}

std::optional<SplitMergeDialog::Request> ImageSplitCommands::Ask(SplitMergeDialog::Mode mode) {
    const auto request = m_prompt ? m_prompt(mode) : SplitMergeDialog::Ask(&m_window, mode);
    if (!request || request->first.isEmpty() || request->second.isEmpty()) {
        return std::nullopt;
    }
    return request;
}

void ImageSplitCommands::Split() {
    if (m_parts.mayRun && !m_parts.mayRun()) {
        return;
    }
    const std::span<const std::uint8_t> shown = m_parts.model.Bytes();
    if (shown.empty()) {
        m_parts.ui.MessageBox("The view shows no bytes to split.", ImageSplitFiles::kSplitCaption,
                              MB_ICONEXCLAMATION);
        return;
    }
    const auto request = Ask(SplitMergeDialog::Mode::Split);
    if (!request) {
        return;
    }
    const std::string first = FileName(request->first);
    const std::string second = FileName(request->second);
    const auto split =
        m_parts.session.SplitOrMerge("Tools: Split image", first, second, [&](ImageSplitFiles& files) {
            return ImageSplitFiles::Loaded{files.WriteParts(request->kind, shown, first, second),
                                           {shown.begin(), shown.end()}};
        });
    if (split.outcome == Outcome::Success && m_parts.saved) {
        m_parts.saved(shown.size());
    }
}

void ImageSplitCommands::Merge() {
    if ((m_parts.mayRun && !m_parts.mayRun()) || !m_parts.unsavedEdits.MayDiscard()) {
        return;
    }
    const auto request = Ask(SplitMergeDialog::Mode::Merge);
    if (!request) {
        return;
    }
    const int selected = m_parts.ui.RomTypeIndex();
    const std::uint8_t gap = RomTypeTable::IsRow(selected) ? RomTypeTable::Row(selected).blankValue : 0xFF;
    const std::string first = FileName(request->first);
    const std::string second = FileName(request->second);
    const auto merged =
        m_parts.session.SplitOrMerge("Tools: Merge images", first, second, [&](ImageSplitFiles& files) {
            return files.ReadMerged(request->kind, first, second, gap);
        });
    if (merged.outcome != Outcome::Success) {
        return; // reported; the buffer is as it was
    }
    // As File > Read to Buffer: the rest of the buffer takes the blank value of the last device's type.
    ImageBuffer& buffer = m_parts.session.Buffer();
    buffer.Fill(RomTypeTable::Row(m_parts.session.Context().row).blankValue);
    std::copy(merged.bytes.begin(), merged.bytes.end(), buffer.Bytes().begin());
    m_parts.ui.ShowBuffer(std::span<const std::uint8_t>(buffer.Bytes().data(), merged.bytes.size()));
    ImageSplitFiles(m_parts.ui).NoteDroppedNibbles(merged);
}

} // namespace fenro
