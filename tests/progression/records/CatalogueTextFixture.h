/*
 * Lets catalogue tests supply their own texts: the fixture installs its language table as the text
 * source before a test, lookups then read that table, and the source is removed again after the
 * test.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/loop/Debug.h"
#include "progression/records/hooks/CatalogueText.h"

// A language table of a few keys installed as the catalogues' text source.
class FakeLanguage : public ICatalogueText {
public:
    std::string Get(std::string_view key) const override {
        // A key missing from the table gives an empty text, so a test lists just the keys it
        // needs.
        auto found = texts.find(std::string(key));
        return found == texts.end() ? std::string() : found->second;
    }
    std::map<std::string, std::string> texts;
};

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { CatalogueText::Install(&language); }
    void TearDown() override { CatalogueText::Remove(CatalogueText::instance()); }

    FakeLanguage language;
    engine::ScopedLogCapture log;
};
