/*
 * Serialises parsed scenario steps as JSON text. Each step action type has a Write overload
 * returning the step's name and its members, built with Members as a string of ", name: value"
 * pieces. StepJson picks the overload through std::visit and wraps the result with the step's name
 * and line number. TablesJson nests tables, their scenarios and their steps, putting each element
 * on its own line indented two spaces deeper than its parent.
 */
#include "ScenarioJson.h"

#include <cstdio>
#include <string_view>

namespace peri::test {
namespace {

// A JSON string; the table's UTF-8 goes through as it is.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Only the quote and the backslash need a backslash before them.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string_view FaultName(ClockFault fault) {
    // None breaks out to the final return, which also names any value outside the enumerators
    // "none".
    switch (fault) {
        case ClockFault::None:
            break;
        case ClockFault::Broken:
            return "broken";
        case ClockFault::OutOfMemory:
            return "outOfMemory";
    }
    return "none";
}

// The members of one step, each ", name: value".
class Members {
public:
    Members& Text(std::string_view name, std::string_view value) {
        // Text quotes its value; Number, Flag and Raw insert theirs as they are, so Raw must be
        // given ready JSON such as an object or null.
        return Raw(name, Quoted(value));
    }
    Members& Number(std::string_view name, int value) { return Raw(name, std::to_string(value)); }
    Members& Flag(std::string_view name, bool value) { return Raw(name, value ? "true" : "false"); }
    Members& Raw(std::string_view name, std::string_view value) {
        // Every member starts with ", ", since the members always follow the "line" member written
        // by StepJson.
        out_ += ", ";
        out_ += Quoted(name);
        out_ += ": ";
        out_ += value;
        return *this;
    }
    // Moves the text out, so each Members builder serves one step.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

std::string StringList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const std::string& text : texts) {
        // A size above 1 means an item already follows "[", so a separator is needed; an empty
        // list gives "[]".
        out += (out.size() > 1 ? ", " : "") + Quoted(text);
    }
    return out + "]";
}

struct Written {
    std::string_view name;
    std::string members;
};

// Steps without members leave the string empty, so their JSON holds only "step" and "line".
Written Write(const KeyboardMode&) { return {"keyboardMode", {}}; }
Written Write(const PracticeMode&) { return {"practiceMode", {}}; }
Written Write(const StartRound& round) {
    return {"round", Members().Text("code", round.code).Take()};
}
Written Write(const HoldChance& chance) {
    return {"chance", Members().Number("element", chance.element).Take()};
}
Written Write(const ElapseTimer&) { return {"timer", {}}; }
Written Write(const SetClock& clock) {
    return {"clock", Members()
                         .Number("millisecond", clock.millisecond)
                         .Text("fault", FaultName(clock.fault))
                         .Take()};
}
Written Write(const Start&) { return {"start", {}}; }
Written Write(const PressPicture& press) {
    return {"press", Members()
                         .Number("level", press.level)
                         .Text("button", NameOf(press.button))
                         .Number("x", press.x)
                         .Number("y", press.y)
                         .Take()};
}
Written Write(const PressTab& tab) {
    return {"tab", Members().Number("level", tab.level).Text("button", NameOf(tab.button)).Take()};
}
Written Write(const Click& click) {
    return {"click", Members().Text("control", click.control).Take()};
}
Written Write(const PressKeys& keys) {
    const window::KeyPress& press = keys.keys.press;
    Members members;
    // "letter" is written only for a letter key, between "key" and the modifier flags.
    members.Text("name", keys.keys.name).Text("key", NameOf(press.key));
    if (press.key == window::Key::Letter) {
        members.Text("letter", std::string(1, press.letter));
    }
    return {"key", members.Flag("shift", press.shift)
                       .Flag("control", press.control)
                       .Flag("alt", press.alt)
                       .Take()};
}
Written Write(const ExpectLevel& expect) {
    return {"expectLevel", Members().Number("level", expect.level).Take()};
}
Written Write(const ExpectText& expect) {
    return {"expectText",
            Members().Text("control", expect.control).Text("text", expect.text).Take()};
}
Written Write(const ExpectColour& expect) {
    const Rgb& c = expect.colour;
    // One action type serves two steps, told apart by its background flag.
    return {expect.background ? "expectBackground" : "expectTextColour",
            Members()
                .Text("control", expect.control)
                .Raw("colour", "{\"red\": " + std::to_string(c.red) +
                                   ", \"green\": " + std::to_string(c.green) +
                                   ", \"blue\": " + std::to_string(c.blue) + "}")
                .Take()};
}
Written Write(const ExpectFocus& expect) {
    return {"expectFocus", Members().Text("control", expect.control).Take()};
}
Written Write(const ExpectChecked& expect) {
    return {"expectChecked", Members().Text("control", expect.radio).Take()};
}
Written Write(const ExpectCursor& expect) {
    return {"expectCursor", Members()
                                .Number("element", expect.element)
                                .Raw("said", expect.said ? Quoted(*expect.said) : "null")
                                .Take()};
}
Written Write(const ExpectAnnounced& expect) {
    return {"expectAnnounced", Members().Text("text", expect.text).Take()};
}
Written Write(const ExpectClosed&) { return {"expectClosed", {}}; }
Written Write(const ExpectCaption& expect) {
    return {"expectCaption", Members().Text("text", expect.text).Take()};
}
Written Write(const ExpectMark& expect) {
    return {"expectMark",
            Members().Number("element", expect.element).Text("mark", expect.mark).Take()};
}
Written Write(const ExpectTarget& expect) {
    return {"expectTarget", Members().Number("element", expect.element).Take()};
}
Written Write(const ExpectTimer& expect) {
    return {"expectTimer", Members().Number("milliseconds", expect.milliseconds).Take()};
}
Written Write(const ExpectRefused& expect) {
    return {"expectRefused", Members().Text("reason", expect.reason).Take()};
}
Written Write(const ExpectBox& expect) {
    return {"expectBox", Members()
                             .Flag("error", expect.box.error)
                             .Text("title", expect.box.title)
                             .Raw("lines", StringList(expect.box.lines))
                             .Take()};
}
Written Write(const ExpectNoBox&) { return {"expectNoBox", {}}; }
Written Write(const Malformed& malformed) {
    return {"malformed", Members().Text("problem", malformed.problem).Take()};
}

}  // namespace

std::string StepJson(const Step& step) {
    // Each alternative of the step's action needs a Write overload in this file, or this does not
    // compile.
    const Written written =
        std::visit([](const auto& action) { return Write(action); }, step.action);
    // written.members already starts with its own ", ".
    return "{\"step\": " + Quoted(written.name) + ", \"line\": " + std::to_string(step.line) +
           written.members + "}";
}

std::string TablesJson(const std::vector<ScenarioTable>& tables) {
    std::string out = "{\"tables\": [";
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // The first element follows the opening bracket on a new line, each later one a comma and
        // a new line.
        out += (t ? ",\n  " : "\n  ") + std::string("{\"table\": ") + Quoted(tables[t].name) +
               ", \"scenarios\": [";
        const std::vector<Scenario>& scenarios = tables[t].scenarios;
        for (std::size_t s = 0; s < scenarios.size(); ++s) {
            out += (s ? ",\n    " : "\n    ") + std::string("{\"name\": ") +
                   Quoted(scenarios[s].name) + ", \"steps\": [";
            for (std::size_t i = 0; i < scenarios[s].steps.size(); ++i) {
                out += (i ? ",\n      " : "\n      ") + StepJson(scenarios[s].steps[i]);
            }
            out += "]}";
        }
        out += "]}";
    }
    // The closing bracket goes on a line of its own, so an empty list of tables still yields an
    // opening line, a newline and "]}".
    return out + "\n]}\n";
}

}  // namespace peri::test
