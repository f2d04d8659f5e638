#include "tools/roadkiosk-tool/ValuePattern.h"

#include <limits>
#include <memory>
#include <optional>

namespace roadkiosk {

namespace {

constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

struct Node {
    enum class Kind { Bytes, Sequence, Choice, Repeat, Start, End } kind;
    std::bitset<256> bytes;
    std::vector<std::unique_ptr<Node>> parts;
    std::size_t least = 0, most = 0;
};

using NodePointer = std::unique_ptr<Node>;

NodePointer node(Node::Kind kind)
{
    auto made = std::make_unique<Node>();
    made->kind = kind;
    return made;
}

// Reads a pattern into a tree; the pattern is short and fixed, so this may recurse over it.
class Parser {
public:
    explicit Parser(std::string_view pattern) : pattern_(pattern) {}

    NodePointer parseAll()
    {
        NodePointer tree = choice();
        if (!tree || at_ != pattern_.size())
            return nullptr;
        return tree;
    }

private:
    bool more() const { return at_ < pattern_.size(); }
    char peek() const { return pattern_[at_]; }

    NodePointer choice()
    {
        NodePointer first = sequence();
        if (!first)
            return nullptr;
        if (!more() || peek() != '|')
            return first;
        NodePointer all = node(Node::Kind::Choice);
        all->parts.push_back(std::move(first));
        while (more() && peek() == '|') {
            ++at_;
            NodePointer next = sequence();
            if (!next)
                return nullptr;
            all->parts.push_back(std::move(next));
        }
        return all;
    }

    NodePointer sequence()
    {
        NodePointer all = node(Node::Kind::Sequence);
        while (more() && peek() != '|' && peek() != ')') {
            NodePointer one = repeated();
            if (!one)
                return nullptr;
            all->parts.push_back(std::move(one));
        }
        return all;
    }

    NodePointer repeated()
    {
        NodePointer one = atom();
        if (!one)
            return nullptr;
        while (more()) {
            std::size_t least = 0, most = 0;
            if (peek() == '*')
                most = unbounded;
            else if (peek() == '+')
                least = 1, most = unbounded;
            else if (peek() == '?')
                most = 1;
            else if (peek() == '{') {
                const std::size_t open = at_;
                ++at_;
                const std::optional<std::size_t> low = count();
                if (!low) {
                    at_ = open;
                    return one;
                }
                least = most = *low;
                if (more() && peek() == ',') {
                    ++at_;
                    const std::optional<std::size_t> high = count();
                    most = high ? *high : unbounded;
                }
                if (!more() || peek() != '}' || most < least)
                    return nullptr;
            } else
                break;
            ++at_;
            NodePointer repeat = node(Node::Kind::Repeat);
            repeat->least = least;
            repeat->most = most;
            repeat->parts.push_back(std::move(one));
            one = std::move(repeat);
        }
        return one;
    }

    std::optional<std::size_t> count()
    {
        std::size_t value = 0;
        const std::size_t from = at_;
        while (more() && peek() >= '0' && peek() <= '9' && value < 1000)
            value = value * 10 + static_cast<std::size_t>(peek() - '0'), ++at_;
        if (at_ == from)
            return std::nullopt;
        return value;
    }

    // One escaped byte or class after a backslash.
    std::optional<std::bitset<256>> escaped()
    {
        if (!more())
            return std::nullopt;
        const char c = pattern_[at_++];
        std::bitset<256> bytes;
        switch (c) {
        case 'd':
            for (int digit = '0'; digit <= '9'; ++digit)
                bytes.set(static_cast<std::size_t>(digit));
            break;
        case 'n': bytes.set('\n'); break;
        case 'r': bytes.set('\r'); break;
        case 't': bytes.set('\t'); break;
        default: bytes.set(static_cast<unsigned char>(c));
        }
        return bytes;
    }

    NodePointer atom()
    {
        const char c = pattern_[at_++];
        if (c == '(') {
            NodePointer inner = choice();
            if (!inner || !more() || peek() != ')')
                return nullptr;
            ++at_;
            return inner;
        }
        if (c == '^')
            return node(Node::Kind::Start);
        if (c == '$')
            return node(Node::Kind::End);
        if (c == '*' || c == '+' || c == '?' || c == ')')
            return nullptr;
        NodePointer one = node(Node::Kind::Bytes);
        if (c == '.')
            one->bytes.set().reset('\n');
        else if (c == '\\') {
            const auto bytes = escaped();
            if (!bytes)
                return nullptr;
            one->bytes = *bytes;
        } else if (c == '[') {
            const auto bytes = byteClass();
            if (!bytes)
                return nullptr;
            one->bytes = *bytes;
        } else
            one->bytes.set(static_cast<unsigned char>(c));
        return one;
    }

    std::optional<std::bitset<256>> byteClass()
    {
        std::bitset<256> bytes;
        const bool negated = more() && peek() == '^';
        if (negated)
            ++at_;
        bool first = true;
        while (more() && (peek() != ']' || first)) {
            first = false;
            std::bitset<256> one;
            unsigned char low = 0;
            const char c = pattern_[at_++];
            if (c == '\\') {
                const auto escapedBytes = escaped();
                if (!escapedBytes)
                    return std::nullopt;
                one = *escapedBytes;
                if (one.count() == 1)
                    for (std::size_t b = 0; b < 256; ++b)
                        if (one.test(b))
                            low = static_cast<unsigned char>(b);
            } else {
                low = static_cast<unsigned char>(c);
                one.set(low);
            }
            if (one.count() == 1 && at_ + 1 < pattern_.size() && peek() == '-' && pattern_[at_ + 1] != ']') {
                ++at_;
                const auto high = static_cast<unsigned char>(pattern_[at_++]);
                if (high < low)
                    return std::nullopt;
                for (unsigned b = low; b <= high; ++b)
                    one.set(b);
            }
            bytes |= one;
        }
        if (!more())
            return std::nullopt;
        ++at_; // ]
        return negated ? ~bytes : bytes;
    }

    std::string_view pattern_;
    std::size_t at_ = 0;
};

} // namespace

ValuePattern::ValuePattern(std::string_view pattern)
{
    const NodePointer tree = Parser(pattern).parseAll();
    if (!tree) {
        steps_.push_back({Step::Kind::Byte, {}, 0}); // takes no byte, so never reaches the end
        return;
    }
    // Emitting recurses over the tree of the short pattern, never over a value.
    const auto emit = [this](const auto& self, const Node& at) -> void {
        switch (at.kind) {
        case Node::Kind::Bytes: steps_.push_back({Step::Kind::Byte, at.bytes, 0}); break;
        case Node::Kind::Start: steps_.push_back({Step::Kind::Start, {}, 0}); break;
        case Node::Kind::End: steps_.push_back({Step::Kind::End, {}, 0}); break;
        case Node::Kind::Sequence:
            for (const NodePointer& part : at.parts)
                self(self, *part);
            break;
        case Node::Kind::Choice: {
            std::vector<std::size_t> jumps;
            for (std::size_t i = 0; i < at.parts.size(); ++i) {
                std::size_t split = 0;
                const bool last = i + 1 == at.parts.size();
                if (!last) {
                    split = steps_.size();
                    steps_.push_back({Step::Kind::Split, {}, 0});
                }
                self(self, *at.parts[i]);
                if (!last) {
                    jumps.push_back(steps_.size());
                    steps_.push_back({Step::Kind::Jump, {}, 0});
                    steps_[split].next = steps_.size();
                }
            }
            for (const std::size_t jump : jumps)
                steps_[jump].next = steps_.size();
            break;
        }
        case Node::Kind::Repeat: {
            for (std::size_t i = 0; i < at.least; ++i)
                self(self, *at.parts.front());
            if (at.most == unbounded) {
                const std::size_t loop = steps_.size();
                steps_.push_back({Step::Kind::Split, {}, 0});
                self(self, *at.parts.front());
                steps_.push_back({Step::Kind::Jump, {}, loop});
                steps_[loop].next = steps_.size();
            } else {
                std::vector<std::size_t> splits;
                for (std::size_t i = at.least; i < at.most; ++i) {
                    splits.push_back(steps_.size());
                    steps_.push_back({Step::Kind::Split, {}, 0});
                    self(self, *at.parts.front());
                }
                for (const std::size_t split : splits)
                    steps_[split].next = steps_.size();
            }
            break;
        }
        }
    };
    emit(emit, *tree);
    steps_.push_back({Step::Kind::Match, {}, 0});
}

bool ValuePattern::run(std::string_view value, bool anywhere) const
{
    // The states alive before each byte: one pass over the value, each step at most once per byte.
    std::vector<std::size_t> current, next, pending;
    std::vector<std::size_t> seenAt(steps_.size(), unbounded);
    bool matched = false;
    const auto add = [&](std::vector<std::size_t>& into, std::size_t from, std::size_t position) {
        pending.push_back(from);
        while (!pending.empty()) {
            const std::size_t pc = pending.back();
            pending.pop_back();
            if (seenAt[pc] == position)
                continue;
            seenAt[pc] = position;
            const Step& step = steps_[pc];
            switch (step.kind) {
            case Step::Kind::Byte: into.push_back(pc); break;
            case Step::Kind::Match:
                if (anywhere || position == value.size())
                    matched = true;
                break;
            case Step::Kind::Jump: pending.push_back(step.next); break;
            case Step::Kind::Split:
                pending.push_back(step.next);
                pending.push_back(pc + 1);
                break;
            case Step::Kind::Start:
                if (position == 0)
                    pending.push_back(pc + 1);
                break;
            case Step::Kind::End:
                if (position == value.size())
                    pending.push_back(pc + 1);
                break;
            }
        }
    };
    add(current, 0, 0);
    for (std::size_t position = 0; position < value.size() && !matched; ++position) {
        if (current.empty() && !anywhere)
            return false;
        next.clear();
        const auto byte = static_cast<unsigned char>(value[position]);
        for (const std::size_t pc : current)
            if (steps_[pc].bytes.test(byte))
                add(next, pc + 1, position + 1);
        if (anywhere)
            add(next, 0, position + 1);
        current.swap(next);
    }
    return matched;
}

} // namespace roadkiosk
