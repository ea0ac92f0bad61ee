// The spell checkers over Hunspell and Voikko: a module of its own, so only a run that checks
// spelling loads them.
#include "app/spelling/spell_engine.h"

#include <algorithm>
#include <filesystem>
#include <hunspell/hunspell.h>
#include <libvoikko/voikko.h>
#include <set>

namespace tarvo {

namespace {

// Owns the Hunspell handle it is given and destroys it with itself. Copying is deleted because two
// owners would destroy the same handle twice.
class THunspellDictionary final : public TSpellDictionary {
public:
    explicit THunspellDictionary(Hunhandle* Handle) : FHandle(Handle) {}
    ~THunspellDictionary() override { Hunspell_destroy(FHandle); }
    THunspellDictionary(const THunspellDictionary&) = delete;
    THunspellDictionary& operator=(const THunspellDictionary&) = delete;

    std::string Encoding() const override {
        const char* encoding = Hunspell_get_dic_encoding(FHandle);
        // Hunspell's own default for an affix file without SET.
        return encoding && *encoding ? encoding : "ISO8859-1";
    }
    bool Spell(const std::string& Word) override {
        return Hunspell_spell(FHandle, Word.c_str()) != 0;
    }
    std::vector<std::string> Suggest(const std::string& Word) override {
        char** list = nullptr;
        const int count = Hunspell_suggest(FHandle, &list, Word.c_str());
        // The words are copied out before the list is freed. A count of zero or less makes an
        // empty range, so the list pointer is not read then.
        std::vector<std::string> words(list, list + std::max(count, 0));
        Hunspell_free_list(FHandle, &list, count);
        return words;
    }

private:
    Hunhandle* FHandle;
};

// Owns its Voikko handle in the same way: one owner, terminated once, no copies. Words pass as
// UTF-8 because the Cstr functions of Voikko work in that encoding.
class TVoikkoDictionary final : public TSpellDictionary {
public:
    explicit TVoikkoDictionary(VoikkoHandle* Handle) : FHandle(Handle) {}
    ~TVoikkoDictionary() override { voikkoTerminate(FHandle); }
    TVoikkoDictionary(const TVoikkoDictionary&) = delete;
    TVoikkoDictionary& operator=(const TVoikkoDictionary&) = delete;

    std::string Encoding() const override { return "UTF-8"; }
    bool Spell(const std::string& Word) override {
        // Voikko has further results for internal errors and failed charset conversion; these
        // count as misspelt here, just like a plain failure.
        return voikkoSpellCstr(FHandle, Word.c_str()) == VOIKKO_SPELL_OK;
    }
    std::vector<std::string> Suggest(const std::string& Word) override {
        char** list = voikkoSuggestCstr(FHandle, Word.c_str());
        std::vector<std::string> words;
        // The array ends with a null pointer and is itself null when there is nothing to suggest,
        // so both are tested.
        for (char** at = list; at && *at; ++at)
            words.emplace_back(*at);
        voikkoFreeCstrArray(list);
        return words;
    }

private:
    VoikkoHandle* FHandle;
};

// Collects one folder's dictionaries apart, sorts them, then adds those whose language is not yet
// in Seen. Seen is shared by all folders of a listing, so when two folders hold en_US.dic the
// folder searched first supplies the entry.
void AddHunspellFolder(const std::string& Folder, std::set<std::string>& Seen,
                       std::vector<TDictionaryEntry>& Entries) {
    std::error_code error;
    std::vector<TDictionaryEntry> found;
    // With an error code given, a folder that cannot be opened yields an iterator already at its
    // end: it adds nothing and raises nothing.
    for (const auto& file : std::filesystem::directory_iterator(Folder, error)) {
        const std::filesystem::path& path = file.path();
        if (path.extension() != ".dic")
            continue;
        std::filesystem::path aff = path;
        aff.replace_extension(".aff");
        if (!std::filesystem::exists(aff, error))
            continue; // a hyphenation or thesaurus file, no spelling dictionary
        std::filesystem::path stem = path;
        stem.replace_extension();
        // For dicts/en_US.dic the language is "en_US" and the path "dicts/en_US". Open puts both
        // extensions back onto that path, so it must be stored without one.
        found.push_back({path.stem().string(), "hunspell", stem.string()});
    }
    // The folder's order is the file system's: sorted, the same language wins every run.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.Language < b.Language; });
    // The insertion doubles as the test: it reports false for a name already taken, and the entry
    // is then dropped.
    for (TDictionaryEntry& entry : found)
        if (Seen.insert(entry.Language).second)
            Entries.push_back(std::move(entry));
}

// Adds the languages Voikko itself reports; the null path makes it search its default places. A
// language that a Hunspell folder has already supplied is skipped, and the path stays empty
// because Open needs only the language.
void AddVoikkoLanguages(std::set<std::string>& Seen, std::vector<TDictionaryEntry>& Entries) {
    char** languages = voikkoListSupportedSpellingLanguages(nullptr);
    for (char** at = languages; at && *at; ++at)
        if (Seen.insert(*at).second)
            Entries.push_back({*at, "voikko", {}});
    voikkoFreeCstrArray(languages);
}

// Holds no state: each listing starts with a fresh set of names, and what Open returns depends
// only on the entry and the files. Folder order is priority, with Voikko after the folders.
class TEngines final : public TSpellEngines {
public:
    std::vector<TDictionaryEntry> Dictionaries(const std::vector<std::string>& Folders,
                                               bool WithVoikko) override {
        std::set<std::string> seen;
        std::vector<TDictionaryEntry> entries;
        for (const std::string& folder : Folders)
            AddHunspellFolder(folder, seen, entries);
        if (WithVoikko)
            AddVoikkoLanguages(seen, entries);
        return entries;
    }

    std::unique_ptr<TSpellDictionary> Open(const TDictionaryEntry& Entry) override {
        if (Entry.Engine == "voikko") {
            const char* error = nullptr;
            // The library's error text is not passed on; the caller learns of a failure only by
            // the null result.
            VoikkoHandle* handle = voikkoInit(&error, Entry.Language.c_str(), nullptr);
            if (!handle)
                return nullptr;
            return std::make_unique<TVoikkoDictionary>(handle);
        }
        const std::string aff = Entry.Path + ".aff";
        const std::string dic = Entry.Path + ".dic";
        std::error_code error;
        // Tested first because Hunspell_create hands back a handle even for files that are not
        // there, which would look like a working dictionary with no words.
        if (!std::filesystem::exists(aff, error) || !std::filesystem::exists(dic, error))
            return nullptr;
        Hunhandle* handle = Hunspell_create(aff.c_str(), dic.c_str());
        if (!handle)
            return nullptr;
        return std::make_unique<THunspellDictionary>(handle);
    }
};

} // namespace

} // namespace tarvo

// C linkage keeps the name unmangled, so it must match SpellEnginesEntry letter for letter. The
// visibility attribute exports it even when the module hides its symbols by default. The caller
// owns the object returned.
extern "C" __attribute__((visibility("default"))) tarvo::TSpellEngines* TarvoCreateSpellEngines() {
    return new tarvo::TEngines();
}
