#pragma once
// Document validator of the Rvd infrastructure pack (namespace rvd): CPF, CNPJ, CPF or CNPJ by
// length, state registration (inscrição estadual) of every state by its published check-digit
// rule, GTIN-8/12/13/14 and CEP. The free functions answer an empty text when the document is
// valid and the Portuguese error text otherwise; they never raise.

#include <QString>

namespace rvd {

enum class TRvdValTipoDocto { docCPF, docCNPJ, docCPFouCNPJ, docInscEst, docGTIN, docCEP };

// Error texts.
extern const char* const SCpfInvalido;    // "CPF inválido"
extern const char* const SCnpjInvalido;   // "CNPJ inválido"
extern const char* const SCpfCnpjTamanho; // "CPF/CNPJ deve ter 11 ou 14 dígitos"
extern const char* const SIEInvalida;     // "Inscrição Estadual inválida"
extern const char* const SUFInvalida;     // "UF inválida para a Inscrição Estadual"
extern const char* const SGtinInvalido;   // "GTIN inválido"
extern const char* const SCepInvalido;    // "CEP inválido"
extern const char* const SDocumentoVazio; // "Documento não informado"

QString ValidarCPF(const QString& cpf);
QString ValidarCNPJ(const QString& cnpj);
QString ValidarCNPJouCPF(const QString& doc); // 14 digits CNPJ, 11 CPF, else error
// "ISENTO" (any case, blanks ignored) is accepted for every state. ie is reduced to its
// digits except where a state's number carries a letter (SP rural producer "P...").
QString ValidarIE(const QString& ie, const QString& uf);
QString ValidarGTIN(const QString& gtin); // 8, 12, 13 or 14 digits, GS1 digit
QString ValidarCEP(const QString& cep);   // 8 digits, not all zero

bool IsValidCPF(const QString& cpf);
bool IsValidCNPJ(const QString& cnpj);
bool IsValidCNPJouCPF(const QString& doc);
bool IsValidIE(const QString& ie, const QString& uf);
bool IsValidGTIN(const QString& gtin);

// Check digits of the published rules.
// Modulo11: weights weightMin..weightMax from the right, restarting at weightMin; the digit is
// 11 - (sum mod 11), and 0 when that is 10 or 11.
int Modulo11(const QString& digits, int weightMin = 2, int weightMax = 9);
int GtinCheckDigit(const QString& digitsWithoutCheck); // GS1 weights 3,1 from the right
int GtinCheckDigit(QStringView digitsWithoutCheck);

// Component form: set Documento, TipoDocto and (for docInscEst) Complemento = the state's UF;
// characters of IgnorarChar are removed from Documento before the check.
class TRvdValidador {
public:
    QString Documento;
    TRvdValTipoDocto TipoDocto = TRvdValTipoDocto::docCPF;
    QString Complemento;
    QString IgnorarChar = QStringLiteral("./-");
    bool PermiteVazio = false; // an empty document counts as valid

    bool Validar(); // fills MsgErro; true when valid
    QString MsgErro() const { return msgErro_; }
    QString Formatar() const; // the document in its usual mask (CPF, CNPJ, CEP; others as is)

private:
    QString msgErro_;
};

} // namespace rvd
