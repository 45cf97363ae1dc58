#pragma once
// The NFC-e receipt drawn straight on the station's receipt printer, in the printer's own units:
// the customer block, the number line, the consultation address, the access key, the QR code, the
// protocol and the paper feed. The QR picture is rendered for the document at each print and held
// in memory, so a receipt never carries the picture of another sale.

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class TPrinter;

namespace nfceDireto {

struct TReceiptInput {
    int MargemEsq = 0;      // ECF_MARGEM_ESQ: texts start at MargemEsq x 10 + 15
    int LinhasSaltar = 0;   // ECF_LINHAS_SALTAR: LinhasSaltar + 1 blank lines close the receipt
    QString TipoImpressora; // ECF_IMPRESSORA: "DARUMA" takes a smaller QR code
    QString Protocolo;      // NFE_PROTOCOLO; empty: the receipt says it is no fiscal document
    QString Recibo;         // NFE_RECIBO, the moment of the authorisation
    QString CpfCnpj;        // the customer's, as the sale holds it
    QString NomeRazao;
    int Numero = 0; // Ide.nNF
    QString Serie;
    QString UrlConsulta; // the state's consultation address, with its scheme
    QString Chave;       // the access key, 44 digits
    QString QrCode;      // the document's QR text
    QString Rodape;      // the one-line footer
};

struct TText {
    int X = 0;
    int Y = 0; // top of the text
    QString Text;
};

struct TLayout {
    QList<TText> Texts; // in the order drawn; the feed lines hold one blank
    QRect Qr;           // empty on the receipt without protocol
    int Bottom = 0;     // below the last line
};

inline const QString kSemInternet = QStringLiteral("SEM INTERNET! - DOC.NÃO FISCAL - SOLICITE NOVAMENTE");

bool Daruma(const QString& tipoImpressora);
// True when the customer block is printed: a valid CPF or CNPJ that is not all zeros.
bool ComCliente(const QString& cpfCnpj);
// The consultation address after its "//", trimmed, in lines of 40 (two at most).
QList<QString> LinhasConsulta(const QString& url);

// Where every text and the QR code go for a font whose "A" is lineHeight units high.
TLayout Layout(const TReceiptInput& in, int lineHeight);

// The QR code of the document's text, one dot per module; a null image and the reason in erro
// when it cannot be rendered (the receipt is then not printed).
QImage RenderQr(const QString& qrCode, QString& erro);

// Draws the receipt as one job on the printer's current printer, qr stretched into its place (a
// receipt without protocol has none). Answers the printer's error message, empty when printed.
QString Print(const TReceiptInput& in, const QImage& qr, TPrinter& printer);

} // namespace nfceDireto
