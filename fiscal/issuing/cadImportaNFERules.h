#pragma once
// The NF-e by access key without a browser: the text of the national portal's complete query
// page turned into an NF-e model and written as an unsigned XML file into the import folder, the
// decision taken on the captured page and the key typed by the user. The screen only captures the
// page text and hands it here.

#include <QString>

namespace nfe {
class TNFe;
}

namespace ImportaNFERules {

// Separator of the prepared page text: every line break of the page becomes one.
inline const QString kSep = QStringLiteral("|&|");

inline const QString kChaveFalha = QStringLiteral("Falha! Verifica a chave ou o captcha.");
inline const QString kChaveInvalida = QStringLiteral("Chave inválida, confira o número digitado!");
inline const QString kChaveCadastrada = QStringLiteral("Chave já cadastrada!");
inline const QString kNotaCancelada = QStringLiteral("Essa nota não deve ser lançada!");
inline const QString kNotaInexistente = QStringLiteral("NF-e INEXISTENTE na base nacional!");

// ---- Page text -----------------------------------------------------------------------------
// The captured body text without any "&nbsp;" (any case).
QString CapturedText(const QString& bodyText);
// Line breaks (CR LF, CR or LF) become "|&|"; then one left-to-right pass turns each "|&||&|"
// into "|&|" without looking at its own output again (three breaks leave "|&||&|").
QString PreparePageText(const QString& pageText);

// ---- Primitives ----------------------------------------------------------------------------
// The part of text before marker (found ignoring case); text becomes the rest from the marker on.
// A missing marker gives an empty block and leaves text unchanged.
QString SplitAtMarker(const QString& marker, QString& text);
// The value after label (A-Z matched ignoring case, accented letters as written): fixedLength
// characters when given, else up to endMarker (case-sensitive) or the next 300 characters when
// there is none; trimmed. A missing label gives "".
QString PageField(const QString& text, const QString& label, const QString& endMarker = kSep, int fixedLength = 0);
// A number written with "." thousands and "," decimals whatever the machine's locale; 0 when it
// does not convert.
double PageNumber(const QString& text);

// ---- Key and decision ----------------------------------------------------------------------
// The digits of a typed key ("3527 0112.3456..." gives its 44 digits).
QString KeyDigits(const QString& typed);
// 44 digits with a right modulus-11 check digit.
bool IsValidKey(const QString& digits);

enum class TDecisao { Converter,
                      Cancelada,
                      Inexistente };
// "Cancelamento pelo emitente" anywhere refuses the page, then "INEXISTENTE na base nacional".
TDecisao Decide(const QString& pageText);
// The message for a refused page, "" for one to convert.
QString DecisionMessage(TDecisao d);

// ---- Converter -----------------------------------------------------------------------------
// Fills model from the page text (raw, with line breaks), writes it unsigned with the NF-e writer
// into folder (the import screen's folder, Windows form) as key + "-NFe.xml", replacing a file
// of that name, and returns the full path. A page of another layout version, a piece that is not
// a number, an impossible date or an item value that does not convert raise rtl::Exception with a
// Portuguese message; no file is written then.
QString PortalPageToNFe(const QString& pageText, const QString& folder, nfe::TNFe& model);
// What was read, for the user to confirm before the import: emitter, key, number, date, total and
// item count, one per line.
QString ParsedSummary(const nfe::TNFe& model);

} // namespace ImportaNFERules
