#pragma once
// The A4 portrait NF-e event print: the header on every page, the document's key box, the event
// and its registration, the justification, the emitter and recipient when the document is given,
// the conditions box, the correction text on the last page and the footer.

#include "fiscal/prints/DANFeEventoRL.h"

#include <map>

namespace nfe {
class TEndereco;
}

namespace dfe {

class TfrlDANFeEventoRLRetrato : public TfrlDANFeEventoRL {
public:
    TfrlDANFeEventoRLRetrato();
    ~TfrlDANFeEventoRLRetrato() override;

    static TLayout Layout();

    // Role tags of the texts: field captions, box titles, header lines, values.
    enum TTag { tagLegenda = 10,
                tagTitulo = 30,
                tagCabecalho = 40,
                tagValor = 70 };

    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const { return dynamic_cast<TQRLabel*>(Element(name)); }
    TQRMemo* Memo(const QString& name) const { return dynamic_cast<TQRMemo*>(Element(name)); }
    TQRBand* Band(const QString& name) const { return RLEvento.FindBand(name); }
    int Tag(const TQRPrintable* element) const;

private:
    void BuildBands();
    void RLEventoBeforePrint();
    void ApplyFonts();
    void ChooseBands(int tipo);
    void PlaceWatermark(int tipo);
    void FillHeader();
    void FillKeyAndEvent();
    void FillParty(const QString& prefixo, const QString& nome, const QString& cnpjCpf, const QString& ie,
                   const nfe::TEndereco& endereco);
    void FillEventTexts(int tipo);
    void FillFooter();

    TQRLabel* Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w, double h,
                  double size, int tag, bool bold = false, TQRAlignment align = taLeftJustify);
    TQRMemo* AddMemo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size);
    // A framed field: its caption above and its value (named name) below.
    void Field(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w);
    void SetText(const QString& name, const QString& text);

    std::map<QString, TQRPrintable*> byName_;
    std::map<const TQRPrintable*, int> tags_;
    bool filled_ = false;
};

} // namespace dfe
