#pragma once
// The label component of the programs: texts and barcodes placed on a label, turned into the
// printer's command language (PPLA for Argox, PPLB for Zebra/Argox in their EPL mode, EPL2 for
// Bematech) and sent through the label printer's port when the label is printed.
//
// Positions, multipliers, fonts, bar widths and heights are the printer's own numbers and go
// into the commands unchanged; barcode types too ("F", "O", "E" in PPLA; "E30", "1A" in
// PPLB/EPL2). Orientations: 0 normal, 1 rotated 270°, 2 rotated 180°, 3 rotated 90°.
// Show-code modes of a barcode: 0 printer default, 1 digits shown, 2 digits hidden.
//
// Texts reach the printer in Windows-1252; a control character in a text (a line end, STX) would
// end the record and start a command of its own, so it is printed as a blank.

#include "platform/devices/LabelPrinter.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace devices {

struct TLabelElement {
    bool Barcode = false;
    int Orientation = 0;
    int Vertical = 0;
    int Horizontal = 0;
    QString Text;
    // Texts
    int Font = 1;
    int MultH = 1;
    int MultV = 1;
    int SubFont = 0;
    bool Reverse = false;
    // Barcodes
    QString Type;
    int WideBar = 2;
    int NarrowBar = 2;
    int Height = 50;
    int ShowCode = 0;
};

// The bytes of one label: the memory clearing when asked, the elements in the order placed, and
// the print of `copies` copies. `feed` is PPLA's form stop position (three digits, none when 0);
// PPLB and EPL2 printers feed to the gap by themselves. ZPL raises rtl::Exception.
QByteArray LabelCommands(TLabelLanguage language, const std::vector<TLabelElement>& elements, bool clearMemory,
                         int copies, int feed);

class TRvdETQ {
public:
    explicit TRvdETQ(TPortOpener opener = DefaultPortOpener());
    ~TRvdETQ();
    TRvdETQ(const TRvdETQ&) = delete;
    TRvdETQ& operator=(const TRvdETQ&) = delete;

    TLabelLanguage Modelo = etqPPLA;
    int DPI = 600; // kept for the caller; the three languages place in dots
    QString Porta;
    bool LimparMemoria = false;

    bool Ativo() const { return printer_.Active(); }
    // Opens the port; its failure raises the label printer's message.
    void Ativar();
    // Closes the port; elements not printed are dropped.
    void Desativar();

    // Both raise rtl::Exception while the component is not active.
    void ImprimirTexto(int orientacao, int fonte, int multH, int multV, int vertical, int horizontal,
                       const QString& texto, int subFonte = 0, bool reverso = false);
    void ImprimirBarras(int orientacao, const QString& tipo, int larguraBarraLarga, int larguraBarraFina, int vertical,
                        int horizontal, const QString& texto, int altura, int exibeCodigo = 0);
    // Sends the label placed since the last print and starts the next one empty.
    void Imprimir(int copias = 1, int avanco = 0);

    const std::vector<TLabelElement>& Elementos() const { return elements_; }

private:
    void CheckActive() const;
    TLabelPrinter printer_;
    std::vector<TLabelElement> elements_;
};

} // namespace devices
