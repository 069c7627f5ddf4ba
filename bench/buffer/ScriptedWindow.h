#pragma once

#include "ui/WindowInterface.h"

#include <cstdio>
#include <string>
#include <utility>

namespace fenro::bench {

// Just enough of a window to drive one conversion: the chooser always answers with one path, and any
// message other than the tool's own "Done!" counts as a failure.
class ScriptedWindow : public WindowInterface {
public:
    explicit ScriptedWindow(std::string path) : m_path(std::move(path)) {}

    bool Failed() const { return m_failed; }

    void SetStatusText(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void RepaintNow() override {}
    int MessageBox(const std::string& text, const std::string& caption, unsigned) override {
        if (text != "Done!") {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            m_failed = true;
        }
        return IDOK;
    }
    std::string AppName() const override { return "fenro_conversion_bench"; }
    void ClearBufferView() override {}
    void ShowBuffer(std::span<const std::uint8_t>) override {}
    int RomTypeIndex() const override { return 0; }
    std::optional<std::string> SelectedPortName() const override { return std::nullopt; }
    std::optional<std::string> ChooseFile(const FileChooserRequest&) override { return m_path; }
    void Sleep10ms() override {}

private:
    std::string m_path;
    bool m_failed = false;
};

} // namespace fenro::bench
