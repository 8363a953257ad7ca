#include "Cp932.h"

#include "RuntimeError.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

constexpr char Cp932Name[] = "windows-31j";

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

} // namespace

QByteArray toCp932(const QString &text)
{
    // Encoded a code point at a time: the converter would otherwise put its own
    // two-byte substitute (0xFC 0xFC) where a character has no code.
    std::optional<QStringEncoder> encoder;
    makeConverter(encoder);
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = codePointLength(text, at);
        const QByteArray encoded = encoder->encode(QStringView(text).sliced(at, length));
        if (encoder->hasError() || encoded.isEmpty()) {
            bytes += '?';
            // Its error flag stays raised, and a lone surrogate stays pending inside it.
            makeConverter(encoder);
        } else {
            bytes += encoded;
        }
        at += length;
    }
    return bytes;
}

QString fromCp932(const QByteArray &bytes)
{
    std::optional<QStringDecoder> decoder;
    makeConverter(decoder);
    return decoder->decode(bytes);
}
