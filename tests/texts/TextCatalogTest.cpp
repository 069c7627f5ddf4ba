// The translations table made from the translation files at build time: looked up by context, and holding
// every finished entry of the files, with the same text.
#include "catalog/TextCatalog.h"
#include "catalog/CoreTextFormats.h"

#include <gtest/gtest.h>

#ifdef FENRO_TS_FILE
#include <QFile>
#include <QXmlStreamReader>
#endif

#include <string>

namespace fenro::test {
namespace {

// An empty or unknown language gives no catalog. The same source text can have different
// translations in different contexts, and for an unknown context Find gives null while Translate
// falls back to the source text.
TEST(TextCatalog, FindsATranslationByLanguageAndContext) {
    EXPECT_EQ(TextCatalog::ForLanguage(""), nullptr);
    EXPECT_EQ(TextCatalog::ForLanguage("de"), nullptr);
    const TextCatalog* russian = TextCatalog::ForLanguage("ru");
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(russian->Translate("CFenroDlg", "Stop"), "Остановить");
    EXPECT_EQ(russian->Translate("CoreTexts", "Stop"), "Остановка");
    EXPECT_EQ(russian->Find("NoSuchContext", "Stop"), nullptr);
    EXPECT_EQ(russian->Translate("NoSuchContext", "Stop"), "Stop");
}

// Every text CoreTextFormats lists must be found under its context, so a listed text without a
// translation fails here with its own name.
TEST(TextCatalog, EveryListedCoreTextIsTranslated) {
    const TextCatalog* russian = TextCatalog::ForLanguage("ru");
    ASSERT_NE(russian, nullptr);
    for (const char* source : CoreTextFormats::Sources()) {
        EXPECT_NE(russian->Find(CoreTextFormats::kContext, source), nullptr) << source;
    }
}

#ifdef FENRO_TS_FILE
// Read with Qt's XML reader, not the build's own: every finished entry is in the table, as it stands in
// the file, and the table holds nothing else.
TEST(TextCatalog, HoldsEveryFinishedEntryOfTheTranslationFile) {
    const TextCatalog* russian = TextCatalog::ForLanguage("ru");
    ASSERT_NE(russian, nullptr);
    QFile file(QStringLiteral(FENRO_TS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // The context carries over from one message to the next and changes only at the next name
    // element, so each message is looked up under the context it sits in.
    QString context;
    QString source;
    QString comment;
    std::size_t finished = 0;
    std::size_t coreTexts = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // A new message clears source and comment, so a comment from one message does not
            // carry over to the next.
            source.clear();
            comment.clear();
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // Any type attribute at all counts as unfinished here; such entries and empty
            // translations are neither counted nor looked up.
            const bool unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
            const QString translation = xml.readElementText();
            if (unfinished || translation.isEmpty()) {
                continue;
            }
            ++finished;
            coreTexts += context == QLatin1String(CoreTextFormats::kContext) ? 1 : 0;
            // The lookup includes the message's comment, as Find takes it, and so matches the full
            // key the file gives.
            const char* found =
                russian->Find(context.toStdString(), source.toStdString(), comment.toStdString());
            ASSERT_NE(found, nullptr) << context.toStdString() << ": " << source.toStdString();
            EXPECT_EQ(std::string(found), translation.toStdString()) << source.toStdString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Requiring more than 100 CoreTexts entries guards against a parse that quietly finds few
    // entries. The size check then shows the table holds nothing beyond the file's finished
    // entries.
    EXPECT_GT(coreTexts, 100U);
    EXPECT_EQ(russian->Entries().size(), finished);
}
#endif

} // namespace
} // namespace fenro::test
