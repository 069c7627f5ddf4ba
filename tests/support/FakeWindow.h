/*
 * Stands in for the main window in tests. Each WindowInterface call that shows something updates a
 * plain field the test reads afterwards, and also appends a text to events, so a test can check
 * both the final state and the order of calls. MessageBox and ChooseFile take their answers from
 * queues the test fills beforehand, and fall back to IDNO and cancel when the queues run dry.
 * onMessage and onSleep let a test act in the middle of a box or a wait. Note and the getters
 * record no event.
 */
#pragma once

#include "ui/WindowInterface.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro::test {

// Recording fake of the main window. Every call is appended to `events` in order ("status:Idle",
// "range:0,256", "pos:5", "repaint", "message:Caption|Text|48", "clear", "show:256", "sleep",
// "choose:open|filter"). Answers to Yes/No boxes and file choosers come from queues the test fills.
class FakeWindow : public WindowInterface {
public:
    // The arguments of one MessageBox call, kept in messages in call order; LastMessage points at
    // the newest.
    struct Message {
        std::string text;
        std::string caption;
        unsigned type;
    };

    // --- what the test sets ---
    int romTypeIndex = 0;
    // What SelectedPortName returns; set it to nullopt to have no port come back.
    std::optional<std::string> portName = std::string("ttyFAKE0");
    std::string appName = "Fenro";
    std::deque<int> messageAnswers;                     // for MB_YESNO boxes; IDNO when empty
    std::deque<std::optional<std::string>> fileAnswers; // nothing (cancel) when empty
    std::function<void(const Message&)> onMessage;      // runs inside MessageBox, before it returns
    std::function<void()> onSleep;                      // runs inside Sleep10ms

    // --- what the fake recorded ---
    std::vector<std::string> events;
    std::vector<std::string> statusTexts;
    std::vector<int> progressPositions;
    int progressLower = 0;
    // The range stays 0 to 100 until SetProgressRange is called, and only the latest range is
    // kept, while every position is kept in progressPositions.
    int progressUpper = 100;
    int progressPos = 0;
    std::vector<Message> messages;
    std::vector<FileChooserRequest> fileRequests;
    int sleeps = 0;
    int clearCount = 0;
    int showCount = 0;
    std::vector<std::uint8_t> view;                // what the hex view shows now
    std::vector<std::string> notes;                // lines for standard error
    std::vector<DifferenceTable> differenceTables; // every Differences dialog shown
    // Starts as the status line's initial text and holds only the latest SetStatusText;
    // statusTexts keeps them all.
    std::string status = "Op Type";

    void SetStatusText(const std::string& text) override {
        status = text;
        statusTexts.push_back(text);
        events.push_back("status:" + text);
    }
    void SetProgressRange(int lower, int upper) override {
        progressLower = lower;
        progressUpper = upper;
        events.push_back("range:" + std::to_string(lower) + "," + std::to_string(upper));
    }
    void SetProgressPos(int pos) override {
        progressPos = pos;
        progressPositions.push_back(pos);
        events.push_back("pos:" + std::to_string(pos));
    }
    void RepaintNow() override { events.push_back("repaint"); }
    // The box is recorded and onMessage runs before the answer is chosen, so the callback can
    // still push to messageAnswers and change what this very box returns. Only boxes whose button
    // bits are MB_YESNO take from the queue; any other type returns IDOK without touching it, so
    // an OK box never uses up an answer meant for a later Yes/No box.
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
        Message m{text, caption, type};
        messages.push_back(m);
        events.push_back("message:" + caption + "|" + text + "|" + std::to_string(type));
        if (onMessage) {
            onMessage(m);
        }
        if ((type & MB_BUTTONMASK) == MB_YESNO) {
            if (messageAnswers.empty()) {
                return IDNO;
            }
            int answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        return IDOK;
    }
    std::string AppName() const override { return appName; }
    void Note(const std::string& text) override { notes.push_back(text); }
    void ClearBufferView() override {
        ++clearCount;
        view.clear();
        events.push_back("clear");
    }
    // The bytes are copied, so a later change to the caller's buffer does not show in view until
    // ShowBuffer runs again.
    void ShowBuffer(std::span<const std::uint8_t> bytes) override {
        ++showCount;
        view.assign(bytes.begin(), bytes.end());
        events.push_back("show:" + std::to_string(bytes.size()));
    }
    void ShowDifferences(const DifferenceTable& table) override {
        differenceTables.push_back(table);
        events.push_back("differences:" + table.summary);
    }
    int RomTypeIndex() const override { return romTypeIndex; }
    std::optional<std::string> SelectedPortName() const override { return portName; }
    // The request is recorded even when the queue is empty; a queued nullopt also answers as a
    // cancel and uses up one entry.
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override {
        fileRequests.push_back(request);
        events.push_back(std::string("choose:") +
                         (request.mode == FileChooserRequest::Mode::Open ? "open" : "save") + "|" +
                         request.filter);
        if (fileAnswers.empty()) {
            return std::nullopt;
        }
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    void Sleep10ms() override {
        ++sleeps;
        events.push_back("sleep");
        if (onSleep) {
            onSleep();
        }
    }

    // Null when no box has been shown. The pointer goes stale once a later MessageBox makes
    // messages grow.
    const Message* LastMessage() const { return messages.empty() ? nullptr : &messages.back(); }
};

} // namespace fenro::test
