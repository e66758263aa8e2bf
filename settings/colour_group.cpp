#include "settings/colour_group.h"

#include <memory>

#include "base/wide_text.h"
#include "settings/command_table.h"

const ColourGroup* FindColourGroup(const ColourGroupList_c& list, const ColourGroupSubject& entry) {
    const bool card = (entry.flags & ColourGroupSubject::kStorageCard) != 0;
    // The extension is prepared once for all groups (every group's filter
    // prepares a name the same way); none when it is too long to match.
    PreparedName extension;
    bool prepared = false, preparable = true;
    for (const ColourGroup& group : list.Groups()) {
        if (group.device != card) continue;
        if (group.anyAttributes != 0 && (entry.attributes & group.anyAttributes) == 0) continue;
        if (group.otherAttributes != 0 && (entry.attributes & ~group.otherAttributes) == 0) continue;
        if (!group.extensions.Masks().empty()) {
            if (!prepared) {
                preparable = group.extensions.PrepareName(entry.name, extension);
                prepared = true;
            }
            if (!preparable || !group.extensions.MatchesPrepared(extension.View())) continue;
        }
        return &group;
    }
    return nullptr;
}

// A statement whose arguments are of the other kind than the keyword expects
// is ignored: a handler only reads the storage of the kind it was given.

class ExCmd_cg_start_c : public ExecutableCommand_c {
public:
    explicit ExCmd_cg_start_c(ColourGroupReader& reader) : ExecutableCommand_c(0), reader_(reader) {}
    void Execute(std::span<const CommandArg>) override { reader_.building = ColourGroup{}; }

private:
    ColourGroupReader& reader_;
};

class ExCmd_cg_device_c : public ExecutableCommand_c {
public:
    explicit ExCmd_cg_device_c(ColourGroupReader& reader) : ExecutableCommand_c(0), reader_(reader) {}
    void Execute(std::span<const CommandArg>) override { reader_.building.device = true; }

private:
    ColourGroupReader& reader_;
};

class ExCmd_cg_attributes_c : public ExecutableCommand_c {
public:
    explicit ExCmd_cg_attributes_c(ColourGroupReader& reader) : ExecutableCommand_c(2), reader_(reader) {}
    void Execute(std::span<const CommandArg> args) override {
        if (!args[0].isNumber || !args[1].isNumber) return;
        reader_.building.anyAttributes = wide::DoubleToUint32(args[0].number);
        reader_.building.otherAttributes = wide::DoubleToUint32(args[1].number);
    }

private:
    ColourGroupReader& reader_;
};

class ExCmd_cg_ext_mask_c : public ExecutableCommand_c {
public:
    explicit ExCmd_cg_ext_mask_c(ColourGroupReader& reader) : ExecutableCommand_c(1), reader_(reader) {}
    void Execute(std::span<const CommandArg> args) override {
        if (!args[0].IsString()) return;
        reader_.building.extensions.SetMasks(args[0].text);
    }

private:
    ColourGroupReader& reader_;
};

class ExCmd_cg_color_c : public ExecutableCommand_c {
public:
    explicit ExCmd_cg_color_c(ColourGroupReader& reader) : ExecutableCommand_c(2), reader_(reader) {}
    void Execute(std::span<const CommandArg> args) override {
        if (!args[0].isNumber || !args[1].isNumber) return;
        reader_.building.nameColour = wide::DoubleToUint32(args[0].number);
        reader_.building.cursorNameColour = wide::DoubleToUint32(args[1].number);
    }

private:
    ColourGroupReader& reader_;
};

class ExCmd_cg_end_c : public ExecutableCommand_c {
public:
    explicit ExCmd_cg_end_c(ColourGroupReader& reader) : ExecutableCommand_c(0), reader_(reader) {}
    void Execute(std::span<const CommandArg>) override { reader_.groups.Add(reader_.building); }

private:
    ColourGroupReader& reader_;
};

void AddColourGroupCommands(CommandTable_c& table, ColourGroupReader& reader) {
    table.Add(u"cg_start", std::make_unique<ExCmd_cg_start_c>(reader));
    table.Add(u"cg_device", std::make_unique<ExCmd_cg_device_c>(reader));
    table.Add(u"cg_attributes", std::make_unique<ExCmd_cg_attributes_c>(reader));
    table.Add(u"cg_ext_mask", std::make_unique<ExCmd_cg_ext_mask_c>(reader));
    table.Add(u"cg_color", std::make_unique<ExCmd_cg_color_c>(reader));
    table.Add(u"cg_end", std::make_unique<ExCmd_cg_end_c>(reader));
}

void LoadColourGroups(CommandTable_c& table, ColourGroupReader& reader, std::u16string_view path) {
    reader.groups.Clear();
    table.ExecuteFile(path);
}
