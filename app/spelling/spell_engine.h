// The spell checkers behind the window's spelling: Hunspell, and Voikko for Finnish. They live
// in a module of their own (engines/), loaded the first time a text is checked, so a run that
// never checks spelling never loads either library.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tarvo {

// One language's dictionary. Words go in and come out in Encoding(), the dictionary's own.
class TSpellDictionary {
public:
    virtual ~TSpellDictionary() = default;
    // The charset the dictionary declares ("UTF-8", "ISO8859-1").
    virtual std::string Encoding() const = 0;
    virtual bool Spell(const std::string& Word) = 0;
    virtual std::vector<std::string> Suggest(const std::string& Word) = 0;
};

// Where a language's dictionary was found.
struct TDictionaryEntry {
    std::string Language; // "en_US", "fr", "fi"
    std::string Engine;   // "hunspell" or "voikko"
    std::string Path;     // Hunspell: the .dic file without its extension; Voikko: empty
};

class TSpellEngines {
public:
    virtual ~TSpellEngines() = default;
    // The Hunspell dictionaries (NAME.dic beside NAME.aff) in Folders, the first of a name
    // kept, and with Voikko those it finds in its own places.
    virtual std::vector<TDictionaryEntry> Dictionaries(const std::vector<std::string>& Folders,
                                                       bool WithVoikko) = 0;
    // Nothing when the dictionary cannot be opened.
    virtual std::unique_ptr<TSpellDictionary> Open(const TDictionaryEntry& Entry) = 0;
};

// The module's entry point.
extern "C" {
using TCreateSpellEngines = TSpellEngines* (*)();
}
inline constexpr const char* SpellEnginesEntry = "TarvoCreateSpellEngines";
inline constexpr const char* SpellModuleName = "libtarvo-spell.so";

} // namespace tarvo
