/*
 * Reads scene files through one replaceable function object shared by the whole process. Read and
 * SetReader both reach it through CurrentReader, and an empty one sends Read to ReadSceneFile.
 */
#include "classes/ScreenFiles.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileReader.h"

namespace ScreenFiles {

namespace {

Reader& CurrentReader() {
    // A function-local static is built on first use, so SetReader works even during another file's
    // static initialization.
    static Reader reader;
    return reader;
}

}  // namespace

engine::Node* ReadSceneFile(const char* file, const char* loader) {
    engine::SceneFileReader reader;
    return reader.read(file, loader != nullptr ? loader : "");
}

engine::Node* Read(const char* file, const char* loader) {
    engine::Node* node =
        CurrentReader() ? CurrentReader()(file, loader) : ReadSceneFile(file, loader);
    if (node == nullptr) {
        engine::Log::warnOnce(
            std::string("screenfile.") + file,
            std::string("scene file ") + file + " (" + loader + ") could not be read");
        node = engine::Node::create();
    }
    return node;
}

void SetReader(Reader reader) {
    CurrentReader() = std::move(reader);
}

}  // namespace ScreenFiles
