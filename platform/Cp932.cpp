#include "Cp932.h"

#include "RuntimeError.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The converter's double-byte table is that of Windows; where it departs from Windows,
// in the single bytes and a few characters, the code page is built here.
constexpr char Cp932Name[] = "windows-31j";

struct Code
{
    char16_t character;
    quint16 bytes; // one byte below 0x100, else the lead byte and the trail byte
};

// Single bytes that Windows reads as characters of their own and writes back as they were;
// the converter reads them as a control character.
constexpr std::array<Code, 5> SingleBytes{{
    {0x0080, 0x80}, {0xF8F0, 0xA0}, {0xF8F1, 0xFD}, {0xF8F2, 0xFE}, {0xF8F3, 0xFF},
}};

// Characters that input methods type where the code page holds a sibling of theirs.
// Windows writes them as the sibling, which reads back as Windows' own character.
constexpr std::array<Code, 7> Siblings{{
    {0x301C, 0x8160}, // 〜 as ～
    {0x2016, 0x8161}, // ‖ as ∥
    {0x2212, 0x817C}, // − as －
    {0x2014, 0x815C}, // — as ―
    {0x00A2, 0x8191}, // ¢ as ￠
    {0x00A3, 0x8192}, // £ as ￡
    {0x00AC, 0x81CA}, // ¬ as ￢
}};

constexpr uchar FirstKatakana = 0xA1;
constexpr uchar LastKatakana = 0xDF;
constexpr char16_t KatakanaBase = 0xFF61;
constexpr QChar Replacement = QChar::ReplacementCharacter;

bool isLeadByte(uchar byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(uchar byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Built in place: a converter that has been moved no longer reports its errors.
template <typename Converter>
void makeConverter(std::optional<Converter> &converter)
{
    converter.emplace(Cp932Name);
    if (!converter->isValid())
        throw RuntimeError(QStringLiteral("この環境では文字コード CP932 のテキストを扱えません。"));
}

qsizetype codePointLength(QStringView text, qsizetype at)
{
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

template <std::size_t Size>
const Code *codeOf(const std::array<Code, Size> &table, char16_t character)
{
    const auto found = std::find_if(table.begin(), table.end(), [character](const Code &code) {
        return code.character == character;
    });
    return found != table.end() ? &*found : nullptr;
}

QByteArray bytesOf(quint16 code)
{
    if (code < 0x100)
        return QByteArray(1, char(code));
    const char pair[] = {char(code >> 8), char(code & 0xFF)};
    return QByteArray(pair, 2);
}

// Encodes a character at a time: the converter would otherwise put its own two-byte
// substitute (0xFC 0xFC) where a character has no code.
class Encoder
{
public:
    Encoder() { makeConverter(m_converter); }

    // The bytes of one character, given as one code point, or nothing where the code
    // page has none.
    std::optional<QByteArray> encode(QStringView character)
    {
        const char16_t unit = character.size() == 1 ? character.front().unicode() : 0;
        if (character.size() == 1 && unit < 0x80)
            return QByteArray(1, char(unit));
        if (const Code *code = codeOf(SingleBytes, unit))
            return bytesOf(code->bytes);
        if (const Code *code = codeOf(Siblings, unit))
            return bytesOf(code->bytes);
        const QByteArray encoded = m_converter->encode(character);
        if (m_converter->hasError() || encoded.isEmpty()) {
            // Its error flag stays raised, and a lone surrogate stays pending inside it.
            makeConverter(m_converter);
            return std::nullopt;
        }
        return encoded;
    }

private:
    std::optional<QStringEncoder> m_converter;
};

// Every character that has no code becomes "?", and is counted.
QByteArray encode(const QString &text, qsizetype &missing)
{
    Encoder encoder;
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = codePointLength(text, at);
        const std::optional<QByteArray> encoded = encoder.encode(QStringView(text).sliced(at, length));
        bytes += encoded.value_or(QByteArrayLiteral("?"));
        missing += encoded ? 0 : 1;
        at += length;
    }
    return bytes;
}

} // namespace

QByteArray toCp932(const QString &text)
{
    qsizetype missing = 0;
    return encode(text, missing);
}

bool cp932CanHold(const QString &text)
{
    qsizetype missing = 0;
    encode(text, missing);
    return missing == 0;
}

QString fromCp932(const QByteArray &bytes)
{
    std::optional<QStringDecoder> decoder;
    makeConverter(decoder);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const uchar byte = uchar(bytes[at]);
        if (byte < 0x80) {
            text += QChar(char16_t(byte));
        } else if (byte >= FirstKatakana && byte <= LastKatakana) {
            text += QChar(char16_t(KatakanaBase + (byte - FirstKatakana)));
        } else if (!isLeadByte(byte)) {
            const auto single = std::find_if(SingleBytes.begin(), SingleBytes.end(),
                                             [byte](const Code &code) { return code.bytes == byte; });
            text += single != SingleBytes.end() ? QChar(single->character) : Replacement;
        } else if (at + 1 == bytes.size() || !isTrailByte(uchar(bytes[at + 1]))) {
            // The byte after it is read on its own, as Windows does.
            text += Replacement;
        } else {
            const QString decoded = decoder->decode(QByteArrayView(bytes).sliced(at, 2));
            if (decoder->hasError() || decoded.size() != 1) {
                text += Replacement;
                makeConverter(decoder);
            } else {
                text += decoded;
            }
            ++at;
        }
    }
    return text;
}
