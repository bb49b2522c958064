// The current language's messages.
#include "formats/messages.h"

namespace frv {

namespace {

// A function-local static, so the table is built from the defaults on first use, and UseMessages
// replaces it later.
MessageTexts& currentMessages()
{
    static MessageTexts texts = DefaultMessages();
    return texts;
}

} // namespace

std::string MessageFromFile(std::string_view stored)
{
    std::string text;
    text.reserve(stored.size());
    // Only the two-character escape backslash-n becomes a line break. Every other byte is copied,
    // a lone backslash included, so "a\\b" stays as it is.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += stored[i];
        }
    }
    return text;
}

MessageTexts DefaultMessages()
{
    MessageTexts texts;
    for (std::size_t i = 0; i < MessageCount; ++i)
        texts[i] = MessageFromFile(MessageKeys[i].defaultText);
    return texts;
}

void UseMessages(const MessageTexts& texts)
{
    currentMessages() = texts;
}

const std::string& Text(Message message)
{
    return currentMessages()[static_cast<std::size_t>(message)];
}

std::string Text(Message message, std::initializer_list<std::string_view> arguments)
{
    const std::string& pattern = Text(message);
    std::string text;
    text.reserve(pattern.size());
    // "%1" to "%9" take the argument of that number. A digit past the argument count, "%0" or any
    // other "%" is copied as is. With {"3","5"}, "%1 of %2" gives "3 of 5", and "%12" gives "3"
    // then "2". Inserted arguments are not scanned again.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the pattern's end, next is NUL, so a trailing "%" is copied.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t number = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '0') : 0;
        if (pattern[i] == '%' && number >= 1 && number <= arguments.size()) {
            text += *(arguments.begin() + (number - 1));
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace frv
