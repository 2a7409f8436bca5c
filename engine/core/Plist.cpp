/*
 * Converts between property list XML and Value trees, with pugixml handling the markup. Reading
 * finds the root element and lets parseNode() descend through it; one bad node anywhere turns the
 * whole result into the null value. Writing mirrors this: writeValue() builds a document from the
 * tree, which is then saved into a string.
 */
#include "engine/core/Plist.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/FileSystem.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 64;  // deeper documents are refused rather than overflowing the stack

// Turns one element into a Value, calling itself for the contents of dict and array. The caller
// sets `ok` to true beforehand; it is only ever cleared here, and once it is false the returned
// value means nothing.
Value parseNode(const pugi::xml_node& node, int depth, bool& ok) {
    // The root has depth 0, so a value inside 64 containers is still read and one inside 65 is
    // refused.
    if (depth > kMaxDepth) {
        ok = false;
        return {};
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Comments and other nodes that are not elements may stand between entries.
            if (child.type() != pugi::node_element)
                continue;
            // Entries must alternate key and value. In "key, key, string" the second key is taken
            // as the value of the first and fails below as an unknown element.
            if (std::strcmp(child.name(), "key") != 0) {
                ok = false;
                return {};
            }
            std::string key = child.text().get();
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) {
                valueNode = valueNode.next_sibling();
            }
            if (!valueNode) {
                ok = false;
                return {};
            }
            // A repeated key keeps its last value.
            dict[key] = parseNode(valueNode, depth + 1, ok);
            if (!ok)
                return {};
            // Moves on to the value just read, so the loop's next_sibling() lands on the following
            // key.
            child = valueNode;
        }
        return Value(std::move(dict));
    }
    if (std::strcmp(name, "array") == 0) {
        ValueVector array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            array.push_back(parseNode(child, depth + 1, ok));
            if (!ok)
                return {};
        }
        return Value(std::move(array));
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        // The element name is not kept: a date read here is written back as a string.
        return Value(std::string(node.text().get()));
    }
    if (std::strcmp(name, "integer") == 0) {
        // Text that does not start with a number gives 0, and "12abc" gives 12; neither clears
        // `ok`.
        return Value(static_cast<int64_t>(std::strtoll(node.text().get(), nullptr, 10)));
    }
    if (std::strcmp(name, "real") == 0) {
        return Value(std::strtod(node.text().get(), nullptr));
    }
    if (std::strcmp(name, "true") == 0)
        return Value(true);
    if (std::strcmp(name, "false") == 0)
        return Value(false);
    ok = false;
    return {};
}

void writeValue(pugi::xml_node parent, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            // The format has no null element, so a null comes back as an empty string.
            parent.append_child("string");
            break;
        case Value::Type::Boolean:
            parent.append_child(v.asBool() ? "true" : "false");
            break;
        case Value::Type::Integer:
            parent.append_child("integer").text().set(std::to_string(v.asInt64()).c_str());
            break;
        case Value::Type::Real: {
            // The shortest text that reads back as the same double (15 digits keep 0.1 short).
            char text[64];
            // 0.1 stops at 15 digits, while 0.1 + 0.2 needs all 17: 0.30000000000000004. If no try
            // matches, as with NaN, the 17-digit text stays.
            for (int digits = 15; digits <= 17; ++digits) {
                std::snprintf(text, sizeof text, "%.*g", digits, v.asDouble());
                if (std::strtod(text, nullptr) == v.asDouble())
                    break;
            }
            parent.append_child("real").text().set(text);
            break;
        }
        case Value::Type::String:
            parent.append_child("string").text().set(v.asString().c_str());
            break;
        case Value::Type::Array: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : v.asArray()) writeValue(array, item);
            break;
        }
        case Value::Type::Dictionary: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& [key, item] : v.asDict()) {
                // The key goes directly before its value, the order parseNode() demands.
                dict.append_child("key").text().set(key.c_str());
                writeValue(dict, item);
            }
            break;
        }
    }
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        // pugixml may deliver the output in several chunks, hence the append.
        out.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

Value Plist::parse(std::string_view text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) {
        return {};
    }
    pugi::xml_node root = doc.child("plist");
    // The plist wrapper is optional: a document whose top element is a bare dict is read too.
    pugi::xml_node first = root ? root.first_child() : doc.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        return {};
    }
    bool ok = true;
    Value value = parseNode(first, 0, ok);
    return ok ? value : Value();
}

Value Plist::readFile(std::string_view path) {
    auto text = FileSystem::readText(path);
    if (!text) {
        return {};
    }
    Value value = parse(*text);
    // Every element parseNode() accepts yields a typed value, so null here can only mean failure.
    if (value.isNull()) {
        FileSystem::reportUnreadable(path, "malformed plist");
    }
    return value;
}

ValueMap Plist::readDictionary(std::string_view path) {
    Value value = readFile(path);
    return value.asDict();
}

std::string Plist::write(const Value& root) {
    pugi::xml_document doc;
    // Appended first because an XML declaration must open the document.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeValue(plist, root);
    StringWriter writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.out;
}

}  // namespace engine
