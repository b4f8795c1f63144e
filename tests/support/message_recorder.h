// Records every message box shown through the MsgBox seam while it lives,
// answering each with the box's default button or with the test's answer.
//
//   test_support::MessageRecorder messages;
//   EXPECT_FALSE(sedtrace::ReadLayerFile(pd, false).ok());
//   ASSERT_EQ(messages.shown.size(), 1u);
//   EXPECT_EQ(messages.shown[0].text, "Error Reading Layer File: File not found");
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/basic/msgbox.h"

namespace test_support {

struct ShownMessage {
    std::string text;
    unsigned style = 0;
    std::string title;
};

class MessageRecorder {
public:
    using Answer = std::function<basic::MsgBoxAnswer(const ShownMessage&)>;

    MessageRecorder() : MessageRecorder([](const ShownMessage& m) { return basic::msgbox_default_answer(m.style); }) {}
    explicit MessageRecorder(Answer answer)
        : m_answer(std::move(answer)),
          m_scope([this](const std::string& text, unsigned style, const std::string& title) {
              shown.push_back({text, style, title});
              const ShownMessage copy = shown.back();  // the answer may show another box
              return m_answer(copy);
          }) {}
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<ShownMessage> shown;

private:
    Answer m_answer;
    basic::ScopedMsgBoxHandler m_scope;
};

}  // namespace test_support
