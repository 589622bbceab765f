/*
 * Parses a JSON text by recursive descent into a tree of JsonValue. parseJson makes a reader for
 * one call, document reads a single value, and readValue chooses a branch by the first character
 * and is called again for whatever an object or array holds. All steps share one cursor that only
 * moves forward, and a syntax error travels up as false until document answers with nullopt, so a
 * caller gets no half-built tree. The reader holds a view, so the text must outlive it.
 */
#pragma once

// A strict little JSON reader for the tests: enough to read kvorcheck's output back and to
// refuse anything that is not valid JSON (raw control characters, bad escapes, trailing text).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor::test {

// The type says which other field counts; the rest keep their defaults. As Null is the default,
// the null branch of readValue has nothing to set.
struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text; // strings, decoded to UTF-8
    std::vector<JsonValue> items;
    // Kept in the order of the text. A repeated key is stored again, so the size shows duplicates
    // that a lookup by name would hide.
    std::vector<std::pair<std::string, JsonValue>> members;

    // Searches from the front, so the first of two equal keys wins. The pointer leads into this
    // value's own members and is good only while they stay unchanged; a value that is not an
    // object has none and gives nullptr.
    const JsonValue* member(std::string_view key) const {
        for (const auto& [name, value] : members) {
            if (name == key) {
                return &value;
            }
        }
        return nullptr;
    }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : s_(text) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        if (!readValue(value)) {
            return std::nullopt;
        }
        // White space may follow the value, but "1 x" is refused here because the cursor stops at
        // the x.
        skipSpace();
        if (i_ != s_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void skipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) {
            ++i_;
        }
    }
    // Skips white space even when the character does not match, but passes the character itself
    // only on a match. Callers can therefore probe for an optional "}" or "," and go on reading
    // after a no.
    bool take(char c) {
        skipSpace();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool readValue(JsonValue& out) {
        skipSpace();
        if (i_ >= s_.size()) {
            return false;
        }
        const char c = s_[i_];
        if (c == '{') {
            return readObject(out);
        }
        if (c == '[') {
            return readArray(out);
        }
        if (c == '"') {
            out.type = JsonValue::Type::String;
            return readString(out.text);
        }
        // Near the end substr gives a shorter piece, which fails to match. Only the word itself is
        // compared: in "nullx" the x stays unread and the caller refuses it.
        if (s_.substr(i_, 4) == "null") {
            i_ += 4;
            return true;
        }
        if (s_.substr(i_, 4) == "true" || s_.substr(i_, 5) == "false") {
            out.type = JsonValue::Type::Bool;
            out.boolean = c == 't';
            i_ += out.boolean ? 4 : 5;
            return true;
        }
        return readNumber(out);
    }
    bool readObject(JsonValue& out) {
        out.type = JsonValue::Type::Object;
        ++i_;
        if (take('}')) {
            return true;
        }
        // Each comma leads into another round that demands a key, so {"a":1,} fails at the closing
        // brace. Arrays work alike: in [1,] the bracket reaches readNumber, which finds no digit.
        do {
            skipSpace();
            std::string key;
            JsonValue value;
            if (i_ >= s_.size() || s_[i_] != '"' || !readString(key) || !take(':') ||
                !readValue(value)) {
                return false;
            }
            out.members.emplace_back(std::move(key), std::move(value));
        } while (take(','));
        return take('}');
    }
    bool readArray(JsonValue& out) {
        out.type = JsonValue::Type::Array;
        ++i_;
        if (take(']')) {
            return true;
        }
        do {
            JsonValue value;
            if (!readValue(value)) {
                return false;
            }
            out.items.push_back(std::move(value));
        } while (take(','));
        return take(']');
    }
    // Reads whole numbers with an optional minus. In "1.5" it stops at the point, and the caller
    // then fails because it expects a comma, a closing bracket or the end.
    bool readNumber(JsonValue& out) {
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') {
            ++i_;
        }
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            ++i_;
        }
        if (i_ == start || (s_[start] == '-' && i_ == start + 1)) {
            return false;
        }
        out.type = JsonValue::Type::Number;
        out.number = std::stod(std::string(s_.substr(start, i_ - start)));
        return true;
    }
    // Writes one code point in one to four bytes. For U+00FC, 0xFC >> 6 is 3 and gives 0xC3, and
    // the low six bits, 0x3C, give 0xBC. The caller has already combined or refused surrogates, so
    // the highest value is 0x10FFFF and four bytes are enough.
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // The length is checked once up front, so the loop can index freely. Each digit shifts the sum
    // by four bits: "00FC" ends as 0xFC.
    bool readHex4(std::uint32_t& out) {
        if (i_ + 4 > s_.size()) {
            return false;
        }
        out = 0;
        for (int n = 0; n < 4; ++n) {
            const char h = s_[i_++];
            out <<= 4;
            if (h >= '0' && h <= '9') {
                out |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                out |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                out |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }
    // Expects the cursor on the opening quote and appends to out without clearing it, so callers
    // pass a fresh string. Running out of text before the closing quote is an error.
    bool readString(std::string& out) {
        ++i_; // opening quote
        while (i_ < s_.size()) {
            // Without the unsigned type, UTF-8 bytes from 0x80 up could be negative and would be
            // taken for control characters below.
            const auto c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) {
                return false;
            }
            const char e = s_[i_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!readHex4(cp)) {
                    return false;
                }
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (s_.substr(i_, 2) != "\\u" || (i_ += 2, !readHex4(low)) || low < 0xDC00 ||
                        low > 0xDFFF) {
                        return false;
                    }
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return false;
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    std::string_view s_;
    // Index of the next unread byte, never beyond the size of the text, which keeps the substr
    // calls from throwing.
    std::size_t i_ = 0;
};

// The result owns copies of its strings, so it stays valid after the text is gone.
inline std::optional<JsonValue> parseJson(std::string_view text) {
    return JsonReader(text).document();
}

} // namespace winkvor::test
