#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/data/StrictJson.h"

// How a saved record is written and read: one JSON object of the record's fields in a fixed order,
// without whitespace. Reading takes what it can and describes the rest, so a damaged record costs
// only its damaged members.
template <class R>
class RecordFormat {
public:
    using Member = std::variant<int R::*, bool R::*, std::vector<int> R::*>;
    struct Field {
        std::string_view name;
        Member member;
    };

    explicit RecordFormat(std::vector<Field> fields) : _fields(std::move(fields)) {}

    std::string Write(const R& record) const {
        StrictJson::Json json = StrictJson::Json::object();
        for (const Field& field : _fields)
            std::visit([&](auto member) { json[std::string(field.name)] = record.*member; }, field.member);
        return json.dump();
    }

    // An empty text reads as a new record. A text that is not a JSON object also gives a new record;
    // unknown members are skipped and members that do not fit keep their construction value (an
    // array's bad elements read as 0). Each of these adds one line to `problems`, when given.
    R Read(std::string_view text, std::vector<std::string>* problems) const {
        std::vector<std::string> ignored;
        return Read(text, problems ? *problems : ignored);
    }

private:
    R Read(std::string_view text, std::vector<std::string>& problems) const {
        R record;
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return record;
        std::string repeated;
        std::vector<std::string> outOfRange;
        rt::Result<StrictJson::Json> json = StrictJson::Parse(text, &repeated, &outOfRange);
        if (!json) {
            problems.push_back("the text " + json.error());
            return record;
        }
        for (const std::string& number : outOfRange)
            problems.push_back("the number " + number + " is beyond double range and reads as null");
        if (!repeated.empty())
            problems.push_back("member \"" + StrictJson::Shorten(repeated) + "\" appears twice");
        if (!json->is_object()) {
            problems.push_back("the text is " + StrictJson::Describe(*json) + ", not an object");
            return record;
        }
        // Not a structured binding: clang 14 cannot capture one in the lambda below.
        for (const auto& item : json->items()) {
            const std::string& key = item.key();
            const StrictJson::Json& value = item.value();
            auto field = std::find_if(_fields.begin(), _fields.end(),
                                      [&key](const Field& at) { return at.name == key; });
            if (field == _fields.end()) {
                problems.push_back("unknown member \"" + StrictJson::Shorten(key) + "\"");
                continue;
            }
            std::visit(
                [&](auto member) {
                    if (rt::Result<void> read = StrictJson::Read(value, record.*member); !read)
                        problems.push_back("\"" + key + "\" " + read.error());
                },
                field->member);
        }
        return record;
    }

    std::vector<Field> _fields;
};
