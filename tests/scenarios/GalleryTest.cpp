/*
 * Opens the widget gallery in three languages and window sizes and fails if any text overflows.
 */
#include "support/Client.h"

#include <gmock/gmock.h>

using namespace support;

TEST(Gallery, NoTextOverflowsInLongLanguagesOrOnOddScreens) {
    for (const auto& [language, size] :
         {std::pair{"ru_RU.UTF-8", "1024x768"}, {"ja_JP.UTF-8", "1680x720"}, {"de_DE.UTF-8", "1280x720"}}) {
        Client client({.Arguments = {"--scene", "WidgetGallery", "--size", size}, .Language = language});
        client.Click("Leave");
        client.WaitForObject("Dialog");
        // Without a fair number of texts on screen, the empty list below would prove nothing.
        EXPECT_GT(client.Do("texts").Items().size(), 20u);
        EXPECT_THAT(client.Do("texts", {{"overflowing", true}}).Items(), testing::IsEmpty()) << language;
    }
}
