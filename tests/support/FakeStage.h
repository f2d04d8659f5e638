#pragma once

#include "content/RecordRule.h"
#include "content/XmlFileLoad.h"
#include "nav/ScreenNavigator.h"
#include "nav/StagePort.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace roadkiosk::testing {

// A deterministic stage: nothing completes until the test says so. A completed read is parsed as
// the real stage's reading thread parses it, and only its values are handed on.
class FakeStage final : public StagePort {
public:
    struct Read {
        RequestId request;
        std::string path;
        std::vector<FieldBinding> bindings;
    };
    struct Picture {
        RequestId slot;
        std::string path;
        double x = 0;
        double y = 0;
        double scale = 0;
        std::string state = "loading"; // loading, shown, empty
    };

    // Content and fields.
    ScreenContent content;
    std::size_t contentShown = 0;
    std::map<std::string, std::string> fields;       // set on the shown content
    std::set<std::string> absentFields;              // not on any screen
    std::vector<std::string> connected;              // controls connected on the shown content
    std::vector<std::string> accessibilityApplied;
    // Platform.
    std::vector<Read> reads;                         // pending, in the order asked
    std::vector<Picture> layer;                      // bottom to top
    std::vector<std::string> pictureCalls;           // "create 7", "top 7", "position 7", "read 7 PATH"
    std::vector<std::string> steps;                  // a setup's steps in order: "settings ID", "stop", "read PATH", "picture PATH", "wire ID"
    bool ticking = false;
    bool ended = false;
    bool gestureInput = false;
    std::vector<std::string> opened;
    std::string gestureClip;
    std::map<std::string, ItemTransform> transforms; // objects inside the shown content

    StageEvents* events = nullptr;

    void showContent(const ScreenContent& shown) override
    {
        content = shown;
        ++contentShown;
        steps.clear();
        accessibilityApplied.clear();
        fields.clear();
        connected.clear();
        gestureClip.clear();
        transforms = freshTransforms;
    }
    bool setFieldText(std::string_view fieldId, std::string_view text) override
    {
        if (absentFields.count(std::string(fieldId)))
            return false;
        fields[std::string(fieldId)] = std::string(text);
        return true;
    }
    void connectClick(std::string_view controlId) override
    {
        connected.emplace_back(controlId);
        steps.push_back("wire " + std::string(controlId));
    }
    void applyAccessibilitySettings(std::string_view fieldId) override
    {
        accessibilityApplied.emplace_back(fieldId);
        steps.push_back("settings " + std::string(fieldId));
    }
    void readFile(RequestId request, std::string_view path, std::span<const FieldBinding> bindings) override
    {
        reads.push_back({request, std::string(path), {bindings.begin(), bindings.end()}});
        steps.push_back("read " + std::string(path));
    }
    void createPicture(RequestId slot) override
    {
        pictureCalls.push_back("create " + std::to_string(slot));
        layer.push_back({slot, {}});
    }
    void putPictureOnTop(RequestId slot) override { pictureCalls.push_back("top " + std::to_string(slot)); }
    void startPictureRead(RequestId slot, std::string_view path) override
    {
        pictureCalls.push_back("read " + std::to_string(slot) + " " + std::string(path));
        steps.push_back("picture " + std::string(path));
        if (Picture* picture = find(slot))
            picture->path = std::string(path);
    }
    void setPictureScale(RequestId slot, double scale) override
    {
        pictureCalls.push_back("scale " + std::to_string(slot));
        if (Picture* picture = find(slot))
            picture->scale = scale;
    }
    void setPicturePosition(RequestId slot, double x, double y) override
    {
        pictureCalls.push_back("position " + std::to_string(slot));
        if (Picture* picture = find(slot)) {
            picture->x = x;
            picture->y = y;
        }
    }
    void removePicture(RequestId slot) override
    {
        std::erase_if(layer, [slot](const Picture& p) { return p.slot == slot; });
    }
    void setTicking(bool on) override
    {
        ticking = on;
        if (!on)
            steps.push_back("stop");
    }
    void endProgram() override { ended = true; }
    void openAddress(std::string_view address) override { opened.emplace_back(address); }
    void switchToGestureInput() override { gestureInput = true; }
    void listenForGestures(std::string_view clipId) override { gestureClip = std::string(clipId); }
    std::optional<ItemTransform> transformOf(std::string_view objectId) override
    {
        const auto found = transforms.find(std::string(objectId));
        if (found == transforms.end())
            return std::nullopt;
        return found->second;
    }
    void setTransform(std::string_view objectId, const ItemTransform& transform) override
    {
        transforms[std::string(objectId)] = transform;
    }

    // Test controls.

    // What every entry of a content starts with, for objects that gestures move.
    std::map<std::string, ItemTransform> freshTransforms;

    // Delivers every pending read whose path has a text in `files`; the others stay pending, as a
    // missing file never completes.
    void finishReads(const std::map<std::string, std::string>& files)
    {
        std::vector<Read> pending;
        pending.swap(reads);
        for (const Read& read : pending) {
            const auto file = files.find(read.path);
            if (file == files.end())
                reads.push_back(read);
            else
                events->fileRead(read.request, readBoundValues(file->second, read.bindings));
        }
    }
    // Delivers one read, by its place in the pending list.
    void finishRead(std::size_t index, const std::string& text)
    {
        const Read read = reads.at(index);
        reads.erase(reads.begin() + static_cast<std::ptrdiff_t>(index));
        events->fileRead(read.request, readBoundValues(text, read.bindings));
    }
    // Delivers one read with the values the reading thread gave, whatever they are.
    void finishReadWith(std::size_t index, const RecordValues& values)
    {
        const Read read = reads.at(index);
        reads.erase(reads.begin() + static_cast<std::ptrdiff_t>(index));
        events->fileRead(read.request, values);
    }
    // Delivers the decodes of every picture on the layer: those in `decodable` show.
    void finishPictures(const std::set<std::string>& decodable)
    {
        for (Picture& picture : layer)
            if (picture.state == "loading") {
                picture.state = decodable.count(picture.path) ? "shown" : "empty";
                events->pictureArrived(picture.slot, picture.state == "shown");
            }
    }
    std::vector<std::string> layerPaths() const
    {
        std::vector<std::string> paths;
        for (const Picture& picture : layer)
            paths.push_back(picture.path);
        return paths;
    }

private:
    Picture* find(RequestId slot)
    {
        const auto found = std::find_if(layer.begin(), layer.end(), [slot](const Picture& p) { return p.slot == slot; });
        return found == layer.end() ? nullptr : &*found;
    }
};

// Runs the display until it rests; gives the number of ticks it took.
inline int settle(ScreenNavigator& navigator, int limit = 10000)
{
    int ticks = 0;
    while (navigator.playing() && !navigator.ended() && ticks < limit) {
        navigator.tick();
        ++ticks;
    }
    return ticks;
}

} // namespace roadkiosk::testing
