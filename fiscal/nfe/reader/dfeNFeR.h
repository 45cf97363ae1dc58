#pragma once
// Reads the XML of one NF-e / NFC-e (a bare NFe or an nfeProc) into the document model by text
// search, group by group. Lenient: absent groups leave the model alone, absent fields read as
// empty, unknown codes give the table's first member. Only a missing Id or versao on infNFe is
// refused (ERvdDFeException); conversion errors of dates and numbers pass to the caller.

#include "fiscal/core/xml/dfeLeitor.h"

#include <QString>

namespace nfe {

class TNFe;
class TDetCollectionItem;

class TNFeR {
public:
    explicit TNFeR(TNFe& AOwner);
    TNFeR(const TNFeR&) = delete;
    TNFeR& operator=(const TNFeR&) = delete;

    dfe::TLeitor& Leitor() { return FLeitor; }
    TNFe& NFe() { return FNFe; }

    // The text is in Leitor().Arquivo. True when the pass completes.
    bool LerXml();

private:
    QString Str(const QString& tag);
    QString Esp(const QString& tag);
    int Int(const QString& tag);
    double Dec(const QString& tag);
    double Data(const QString& tag);
    double DataHora(const QString& tag);

    void LerIde();
    void LerNFref();
    void LerEmit();
    void LerAvulsa();
    void LerDest();
    void LerLocais();
    void LerAutXML();
    void LerItens();
    void LerItem(TDetCollectionItem& det);
    void LerItemProdGrupos(TDetCollectionItem& det);
    void LerItemImposto(TDetCollectionItem& det);
    void LerTotal();
    void LerTransp();
    void LerCobr();
    void LerPag();
    void LerInfAdic();
    void LerTail();
    void LerAssinatura();
    void LerProtNFe();

    dfe::TLeitor FLeitor;
    TNFe& FNFe;
    double FVersao = 0;
};

} // namespace nfe
