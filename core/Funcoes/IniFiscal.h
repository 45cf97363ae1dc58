#pragma once
// The per-company fiscal settings file: "nfe.ini" for companies below 2, "nfe" + code + ".ini"
// for the others, in the working folder beside CONFIG.INI. It holds the certificate, the web
// services' state and environment, the logos of the prints, the SMTP account with its e-mail
// text, and the NFC-e security code. Sections and keys match whatever their case; a write keeps
// every key it does not own as it was.
//
// Secrets (Certificado.Senha, Email.Pass, Proxy.Pass, NFC-E.Token) are written encrypted with the
// installation's key and come back decrypted; a plain value of an older file reads as it is and
// is encrypted at the next write.

#include <QString>
#include <QStringList>

namespace FuncoesU {

// "nfe.ini" below 2, else "nfe" + code + ".ini".
QString IniFiscalFileName(int companyCode);
// The company's file in `folder`, found whatever its case.
QString IniFiscalPath(const QString& folder, int companyCode);

struct TIniFiscal {
    // [Certificado]
    QString CertificadoCaminho;  // PFX file
    QString CertificadoSenha;    // its password
    QString CertificadoNumSerie; // serial of the certificate in the store
    // [WebService]
    QString UF;       // empty when absent
    int Ambiente = 0; // 0 production, 1 homologation, -1 no choice made
    bool Visualizar = false;
    // [Proxy]
    QString ProxyHost, ProxyPorta, ProxyUser, ProxyPass;
    // [Geral]
    int DANFE = 0;      // DANFE print kind
    QString LogoMarca;  // DANFE logo of the loaders
    QString LogoMarca3; // picture pages "NF-e",
    QString LogoMarca4; // "Cupom",
    QString LogoMarca5; // "Ficha",
    QString LogoMarca6; // "Carnê",
    QString LogoMarca7; // "Boleto Frente",
    QString LogoMarca8; // "Boleto Verso"
    // [Email]
    QString EmailHost, EmailPort;
    QString EmailUser; // also the sender address
    QString EmailPass;
    QString EmailAssunto;      // subject of e-mails that carry fiscal documents
    bool EmailSSL = false;     // implicit TLS
    QStringList EmailMensagem; // the message body, one entry per line
    // [NFC-E]
    QString NfceToken; // the CSC
    QString NfceID;    // its identifier as stored

    bool operator==(const TIniFiscal&) const = default;
};

// Every key as stored, the defaults where one is absent (a missing file gives all of them).
TIniFiscal ReadIniFiscal(const QString& fileName);

// The company screen's reading of a company's file: as ReadIniFiscal, with the state "SP" when
// none is stored and, when no SMTP server is, the installation's default mail account with port
// "465", subject "XML/PDF de Compra" and a secure connection.
TIniFiscal CarregaIniFiscal(const QString& folder, int companyCode);

// The company screen's writing: Certificado.NumSerie, Geral.LogoMarca3 to LogoMarca8,
// WebService.UF and Ambiente, Email.Host, Port, User, Pass, Assunto, SSL, NFC-E.Token and ID, and
// Email.Mensagem. The certificate file and its password are the fiscal document manager's and
// are never written here; Proxy, Visualizar, DANFE and LogoMarca keep their values too.
// Raises rtl::Exception when the file cannot be written.
void GravaIniFiscal(const QString& folder, int companyCode, const TIniFiscal& settings);

// Email.Mensagem as stored: each line followed by CR LF, every byte of that text (Windows-1252)
// as two upper-case hexadecimal digits. Decoding splits at the line ends; "" gives no line.
QString EncodeMensagem(const QStringList& lines);
QStringList DecodeMensagem(const QString& hex);

// The installation's default mail account: section [Email] of $MIRAV_HOME/mirav.ini, keys Host,
// User and Pass (no built-in value). A password written there in clear is encrypted in place at
// the first reading.
struct TDefaultMailAccount {
    QString Host, User, Pass;
};
TDefaultMailAccount DefaultMailAccount();
QString InstallationSettingsFileName(); // $MIRAV_HOME/mirav.ini

} // namespace FuncoesU
