#pragma once
// A word-processor document filled from its template (Office Open XML WordprocessingML, .docx),
// standing in for the word processor the contract screens drove: texts found in the document's
// main text replaced by values, the result saved as another file. Only the zip's XML parts are
// read; no macro or code of the template runs, and every part but the main one is copied as it is.

#include <QByteArray>
#include <QString>

#include <vector>

namespace win {

struct TDocxReplacement {
    QString Find;    // found without regard to case, across the runs of a paragraph
    QString Replace; // put in with the formatting of the run the found text starts in
};

// The main document part with every pair replaced, in order: each pair replaces every
// occurrence in the text the pairs before it left (so a later pair also replaces text an earlier
// value brought in). False with a message when the part is not well-formed XML.
bool ReplaceInDocumentXml(const QByteArray& xml, const std::vector<TDocxReplacement>& pairs, QByteArray& out,
                          QString* error = nullptr);

// Reads the template, replaces the pairs in its main part and writes the result to outputPath
// (a file of that name replaced). False with a Portuguese message naming the file when the
// template cannot be read, is not a .docx document, or the output cannot be written; nothing is
// left at outputPath then.
bool FillDocx(const QString& templatePath, const QString& outputPath, const std::vector<TDocxReplacement>& pairs,
              QString* error = nullptr);

} // namespace win
