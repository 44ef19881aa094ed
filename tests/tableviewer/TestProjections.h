#pragma once

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "mapinfo_ui/TProjectionChooser.h"
#include "platform/forms/TButton.h"

// A projection list of one zone, chosen before, so that the chooser's clause is known.
inline void UseTestProjections() {
    const std::string list =
        WriteTestFile("test.prj",
                      "\"---Test Grids---\"\r\n"
                      "\"Test Zone 54\", 8, 116, 7, 141, 0, 0.9996, 500000, 10000000\r\n");
    RegWriteString(ProjectionList::kFileValue, list, ProjectionList::kSection);
    RegWriteString(ProjectionList::kCategoryValue, "0", ProjectionList::kSection);
    RegWriteString(ProjectionList::kMemberValue, "0", ProjectionList::kSection);
}

// The chooser closed with OK on its restored choice.
inline void ExpectChooserOk() {
    TestUi().Expect(UiKind::Modal, "Choose Projection/Datum", UiAnswer::Form([](TForm& form) {
                        dynamic_cast<TProjectionChooser&>(form).ButtonOK->Click();
                    }));
}
