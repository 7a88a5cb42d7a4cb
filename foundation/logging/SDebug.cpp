#include "foundation/logging/SDebug.h"

namespace {

using Tessal::Common::Extensions::AppendFormatted;
using Tessal::Common::Extensions::kNewLine;

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void AppendHeader(std::string& out, int number, size_t start, size_t total, size_t length) {
    out += "<size=9><color=grey><b>(Extended log)</b> Part </color><color=silver><b>";
    AppendFormatted(out, number);
    out += "</b></color><color=grey> from index </color><color=olive><b>";
    AppendFormatted(out, static_cast<int64_t>(start), "n0");
    out += "</b></color><color=grey>/</color><color=silver>";
    AppendFormatted(out, static_cast<int64_t>(total), "n0");
    out += "</color><color=grey> with a length of </color><color=silver><b>";
    AppendFormatted(out, static_cast<int64_t>(length), "n0");
    out += "</b></color><color=grey> characters:</color></size>";
}

} // namespace

void SDebug::Log(std::string_view message, const engine::Object* context) {
    if (MessageExceedsLimit(message))
        LogExtendedMessage(message, context);
    else
        engine::Debug::Log(message, context);
}

void SDebug::LogExtendedMessage(std::string_view text, const engine::Object* context) {
    const size_t total = text.size();
    const size_t width = static_cast<size_t>(ENGINE_LOG_MAXIMUM_CHAR_LIMIT);
    const size_t minCut = static_cast<size_t>(kPreferredCutMinIndex);
    std::string part;
    part.reserve(width + 512);
    size_t start = 0;
    int number = 0;
    for (;;) {
        size_t length = total - start;
        size_t next = total;
        if (start + width <= total) {
            std::string_view window = text.substr(start, width);
            size_t skip = 0;
            size_t lineBreak = window.rfind(kNewLine);
            size_t space = window.rfind(' ');
            if (lineBreak != std::string_view::npos && lineBreak > minCut) {
                // The part keeps the break's first character; only the rest of a
                // two-character break is dropped.
                length = lineBreak + 1;
                skip = kNewLine.size() - 1;
            } else if (space != std::string_view::npos && space > minCut) {
                length = space + 1;
            } else {
                length = width;
                // A full-width cut never splits a UTF-8 sequence.
                for (int back = 0; back < 3 && start + length < total && IsUtf8Continuation(text[start + length]);
                     ++back)
                    --length;
            }
            next = start + length + skip;
        }
        const bool last = next >= total;

        ++number;
        part.clear();
        AppendHeader(part, number, start, total, length);
        part += kNewLine;
        part += text.substr(start, length);

        const engine::StackTraceLogType mode = engine::Debug::GetStackTraceLogType(engine::LogType::Log);
        if (!last) engine::Debug::SetStackTraceLogType(engine::LogType::Log, engine::StackTraceLogType::None);
        engine::Debug::Write(engine::LogType::Log, part, context);
        engine::Debug::SetStackTraceLogType(engine::LogType::Log, mode);
        if (last) break;
        start = next;
    }
}
