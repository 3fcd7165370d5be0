#include "engine/scene/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace engine {

void ReadContext::Error(const std::string& field, const std::string& message) {
    ++errors;
    std::string at = where.empty() ? field : (field.empty() ? where : where + "." + field);
    std::string line = document + ": " + at + ": " + message;
    if (problems)
        problems->push_back(std::move(line));
    else
        Log::Error(line);
}

JsonFieldReader::JsonFieldReader(const Json& object, ReadContext& ctx) : context(ctx) {
    stack.push_back({&object, 0, ""});
}

std::string JsonFieldReader::Label(const std::string& leaf) const {
    std::string out;
    auto add = [&out](const std::string& segment) {
        if (segment.empty()) return;
        out += (segment.front() == '[' || out.empty()) ? segment : "." + segment;
    };
    for (size_t i = 1; i < stack.size(); ++i) add(stack[i].label);
    add(leaf);
    return out;
}

const Json* JsonFieldReader::Peek(const FieldInfo& f) const {
    const Frame& top = stack.back();
    if (top.node->is_array()) return top.index < top.node->size() ? &(*top.node)[top.index] : nullptr;
    if (!top.node->is_object()) return nullptr;
    auto it = top.node->find(std::string(KeyOf(f)));
    for (std::string_view alias : {f.alias, f.alias2})
        if (it == top.node->end() && !alias.empty()) it = top.node->find(std::string(alias));
    if (it == top.node->end()) return nullptr;
    return context.dataDocument && it->is_null() ? nullptr : &*it;
}

std::string_view JsonFieldReader::KeyOf(const FieldInfo& f) const {
    return context.dataDocument && !f.key.empty() ? f.key : f.name;
}

const Json* JsonFieldReader::Take(const FieldInfo& f, std::string& label) {
    Frame& top = stack.back();
    if (top.node->is_array()) {
        label = "[" + std::to_string(top.index) + "]";
        const Json* node = Peek(f);
        ++top.index;
        return node;
    }
    label = std::string(KeyOf(f));
    return Peek(f);
}

bool JsonFieldReader::Has(const FieldInfo& f) const { return Peek(f) != nullptr; }

void JsonFieldReader::Fail(const std::string& label, const std::string& message) {
    context.Error(Label(label), message);
}

template <class Accept>
void JsonFieldReader::ReadValue(const FieldInfo& f, const char* expected, Accept accept) {
    std::string label;
    const Json* n = Take(f, label);
    if (n && !accept(*n)) Fail(label, expected);
}

void JsonFieldReader::Visit(const FieldInfo& f, bool& v) {
    ReadValue(f, "expected true or false", [&](const Json& n) {
        if (!n.is_boolean()) return false;
        v = n.get<bool>();
        return true;
    });
}

void JsonFieldReader::Visit(const FieldInfo& f, int64_t& v) {
    ReadValue(f, "expected an integer", [&](const Json& n) {
        if (n.is_number_integer() && !(n.is_number_unsigned() && n.get<uint64_t>() > uint64_t(INT64_MAX))) {
            v = n.get<int64_t>();
            return true;
        }
        double d = n.is_number_float() ? n.get<double>() : 0.5;
        if (!std::isfinite(d) || std::trunc(d) != d || std::abs(d) >= 9.2e18) return false;
        v = static_cast<int64_t>(d);
        return true;
    });
}

void JsonFieldReader::Visit(const FieldInfo& f, double& v) {
    ReadValue(f, "expected a number", [&](const Json& n) {
        if (!n.is_number()) return false;
        v = n.get<double>();
        return true;
    });
}

void JsonFieldReader::Visit(const FieldInfo& f, std::string& v) {
    ReadValue(f, "expected a string", [&](const Json& n) {
        if (n.is_string())
            v = n.get<std::string>();
        else if (n.is_null())
            v.clear();
        else
            return false;
        return true;
    });
}

bool JsonFieldReader::ReadFloats(const Json& n, float* out, size_t minCount, size_t maxCount) {
    if (!n.is_array() || n.size() < minCount || n.size() > maxCount) return false;
    for (const Json& e : n)
        if (!e.is_number()) return false;
    for (size_t i = 0; i < n.size(); ++i) out[i] = n[i].get<float>();
    return true;
}

void JsonFieldReader::Visit(const FieldInfo& f, Vec2& v) {
    ReadValue(f, "expected [x, y]", [&](const Json& n) {
        float xy[2];
        if (!ReadFloats(n, xy, 2, 2)) return false;
        v = {xy[0], xy[1]};
        return true;
    });
}

void JsonFieldReader::Visit(const FieldInfo& f, Vec3& v) {
    ReadValue(f, "expected [x, y, z]", [&](const Json& n) {
        float xyz[3] = {0, 0, 0};
        if (!ReadFloats(n, xyz, 2, 3)) return false;
        v = {xyz[0], xyz[1], xyz[2]};
        return true;
    });
}

namespace {
bool ParseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = s[1 + i * 2 + k];
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + unsigned(digit);
        }
        parts[i] = value;
    }
    out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    return true;
}
}  // namespace

void JsonFieldReader::Visit(const FieldInfo& f, Color& v) {
    ReadValue(f, "expected [r, g, b, a] or \"#rrggbb\"", [&](const Json& n) {
        if (n.is_string()) return ParseHexColor(n.get<std::string>(), v);
        float rgba[4] = {1, 1, 1, 1};
        if (!ReadFloats(n, rgba, 3, 4)) return false;
        v = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    });
}

void JsonFieldReader::Visit(const FieldInfo& f, Quat& v) {
    if (context.encoding != RefEncoding::CloneId) return FieldVisitor::Visit(f, v);
    std::string label;
    const Json* n = Take(f, label);
    if (!n) return;
    float xyzw[4];
    if (ReadFloats(*n, xyzw, 4, 4))
        v = {xyzw[0], xyzw[1], xyzw[2], xyzw[3]};
    else
        Fail(label, "expected [x, y, z, w]");
}

void JsonFieldReader::VisitRef(const FieldInfo& f, ObjectRefSlot slot) {
    std::string label;
    const Json* n = Take(f, label);
    if (!n) return;
    if (n->is_null()) {
        *slot.id = {};
        return;
    }
    PendingRef pending{slot, "", 0, context.where + "." + Label(label)};
    if (context.encoding == RefEncoding::CloneId && n->is_object() && n->contains("$id") &&
        (*n)["$id"].is_number_unsigned()) {
        pending.cloneId = (*n)["$id"].get<uint64_t>();
    } else if (n->is_string()) {
        pending.path = n->get<std::string>();
    } else {
        Fail(label, "expected an object path");
        return;
    }
    *slot.id = {};
    context.pendingRefs.push_back(std::move(pending));
}

void JsonFieldReader::VisitResource(const FieldInfo& f, ResourceSlot slot) {
    std::string label;
    const Json* n = Take(f, label);
    if (!n) return;
    if (n->is_null()) {
        slot.value->reset();
        return;
    }
    if (context.encoding == RefEncoding::CloneId && n->is_object() && n->contains("$res") && context.cloneResources) {
        const Json& index = (*n)["$res"];
        if (index.is_number_unsigned() && index.get<size_t>() < context.cloneResources->size()) {
            *slot.value = (*context.cloneResources)[index.get<size_t>()];
            return;
        }
    }
    if (!n->is_string()) {
        Fail(label, "expected a resource path");
        return;
    }
    std::string path = n->get<std::string>();
    // Rejected here rather than by the store, so that the document's line is the only error line.
    if (!ResourceStore::IsSafePath(path)) {
        Fail(label, "rejected resource path '" + path + "'");
        slot.value->reset();
        return;
    }
    std::shared_ptr<Resource> r = context.resources ? context.resources->Load(slot.kind, path) : nullptr;
    if (!r) {
        Fail(label, "no " + std::string(slot.kind) + " '" + path + "'");
        slot.value->reset();
        return;
    }
    *slot.value = std::move(r);
}

const Json* JsonFieldReader::Enter(const FieldInfo& f, bool wantArray) {
    std::string label;
    const Json* n = Take(f, label);
    if (!n) return nullptr;
    if (wantArray ? !n->is_array() : !n->is_object()) {
        Fail(label, wantArray ? "expected a list" : "expected an object");
        return nullptr;
    }
    stack.push_back({n, 0, label});
    return n;
}

bool JsonFieldReader::BeginRecord(const FieldInfo& f) { return Enter(f, false) != nullptr; }

void JsonFieldReader::EndRecord() { stack.pop_back(); }

bool JsonFieldReader::BeginList(const FieldInfo& f, size_t& size) {
    const Json* n = Enter(f, true);
    if (n) size = n->size();
    return n != nullptr;
}

void JsonFieldReader::EndList() { stack.pop_back(); }

bool JsonFieldReader::BeginMap(const FieldInfo& f, std::vector<std::string>& keys) {
    const Json* n = Enter(f, false);
    if (!n) return false;
    keys.clear();
    for (auto it = n->begin(); it != n->end(); ++it) keys.push_back(it.key());
    return true;
}

void JsonFieldReader::EndMap() { stack.pop_back(); }

}  // namespace engine
