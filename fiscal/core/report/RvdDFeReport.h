#pragma once
// The base of every fiscal document print: printer, copies, preview and dialogs, header texts,
// logo, margins, the PDF folder and file name, and the number formatting of item quantities and
// unit values. PaintQRCode turns a text into the QR-code picture of the prints that carry one.
// The layouts themselves live with each document kind.

#include "fiscal/core/codes/dfeConversao.h"
#include "platform/report/Barcode.h"
#include "platform/rvd/RvdComponent.h"

#include <QString>

#include <memory>

class TPicture;

namespace dfe {

// Decimal places of item quantities and unit values on the prints.
class TCasasDecimais : public rvd::TRvdComponent {
public:
    explicit TCasasDecimais(rvd::TRvdComponent* AOwner = nullptr);

    TDetFormato Formato = tdetInteger;
    int qCom() const { return FqCom; }
    void SetqCom(int AValue); // clamped to 0..4
    int vUnCom() const { return FvUnCom; }
    void SetvUnCom(int AValue); // clamped to 0..10
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");

private:
    int FqCom = 2;
    int FvUnCom = 2;
};

class TRvdDFeReport : public rvd::TRvdComponent {
public:
    explicit TRvdDFeReport(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdDFeReport() override;

    QString Impressora;
    QString NomeDocumento() const { return FNomeDocumento; }
    // A folder part goes to PathPDF; a name without extension gets ".pdf"; empty is ignored.
    void SetNomeDocumento(const QString& AValue);
    int NumCopias() const { return FNumCopias; }
    void SetNumCopias(int AValue); // a negative value is ignored
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    // Empty reads as the folder "pdf" beside the program; always with a trailing separator.
    QString PathPDF();
    // A full file name splits into the folder and NomeDocumento; an empty folder is ignored.
    void SetPathPDF(const QString& AValue);
    QString ArquivoPDF() const { return FArquivoPDF; }
    bool UsaSeparadorPathPDF = false;
    QString Logo;
    // The issuing system's credit line; setting "SistemaDFe" of the program, "Mirav" by default.
    QString Sistema;
    QString Usuario;
    QString Fax;
    QString Site;
    QString Email;
    double MargemInferior = 8;
    double MargemSuperior = 8;
    double MargemEsquerda = 6;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TCasasDecimais& CasasDecimais() const { return *FCasasDecimais; }

    // Subfolders under PathPDF when UsaSeparadorPathPDF is on; the base adds none.
    virtual QString SeparatePath(const QString& APath);
    virtual QString FormatarQuantidade(double dValor, bool dForcarDecimais = true);
    virtual QString FormatarValorUnitario(double dValor);

protected:
    // Set by the concrete prints to the PDF they wrote.
    QString FArquivoPDF;

private:
    QString FNomeDocumento;
    int FNumCopias = 1;
    QString FPathPDF;
    std::unique_ptr<TCasasDecimais> FCasasDecimais;
};

// Default of TRvdDFeReport::Sistema.
QString SistemaPadraoDFe();

// The QR code of FText, one pixel per module with a quiet zone of one module, black on white,
// assigned to APict (the layout scales it). Raises rtl::Exception with the encoder's reason
// when the text cannot be encoded.
void PaintQRCode(const QString& FText, TPicture& APict, TQRTextEncoding AEncoding = TQRTextEncoding::Auto);

} // namespace dfe
