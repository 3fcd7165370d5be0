#include "tools/main_scene/DocumentText.h"

#include <sstream>

namespace {

std::string Pad(int depth) { return std::string(static_cast<size_t>(depth), ' '); }

void WriteObject(std::ostringstream& out, const Json& object, int depth) {
    out << Pad(depth) << "{\n";
    bool first = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!first) out << ",\n";
        first = false;
        out << Pad(depth + 1) << Json(it.key()).dump() << ": ";
        if (it.key() == "components") {
            out << "[\n";
            for (size_t i = 0; i < it->size(); ++i)
                out << Pad(depth + 2) << (*it)[i].dump() << (i + 1 < it->size() ? ",\n" : "\n");
            out << Pad(depth + 1) << "]";
        } else if (it.key() == "children") {
            out << "[\n";
            for (size_t i = 0; i < it->size(); ++i) {
                WriteObject(out, (*it)[i], depth + 2);
                out << (i + 1 < it->size() ? ",\n" : "\n");
            }
            out << Pad(depth + 1) << "]";
        } else {
            out << it->dump();
        }
    }
    out << "\n" << Pad(depth) << "}";
}

}  // namespace

namespace DocumentText {

std::string Scene(const std::vector<SceneNode>& roots) {
    std::ostringstream out;
    out << "{\n \"objects\": [\n";
    for (size_t i = 0; i < roots.size(); ++i) {
        WriteObject(out, roots[i].ToJson(), 2);
        out << (i + 1 < roots.size() ? ",\n" : "\n");
    }
    out << " ]\n}\n";
    return out.str();
}

std::string Template(const SceneNode& root) {
    std::ostringstream out;
    WriteObject(out, root.ToJson(), 0);
    out << "\n";
    return out.str();
}

}  // namespace DocumentText
