#pragma once
// The RPS of the Equiplano layout (proEquiplano): an rps root in the provider's lower-camel-case
// vocabulary, every element prefixed with Prefixo4, the root included; an optional taker, the
// services with the item and sub-item of the LC 116 code, and the withheld federal taxes.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_Equiplano : public TNFSeWClass {
public:
    explicit TNFSeW_Equiplano(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_Equiplano"); }

    // The item and sub-item numbers of a service code ("14.01" gives 14 and 1); both empty when
    // the code has fewer than two significant digits or more than an integer holds.
    struct TItemSubItem {
        QString Item, SubItem;
    };
    static TItemSubItem ItemSubItem(const QString& itemListaServico);

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    void GerarTomador();
    void GerarServicos();
    void GerarRetencoes();
};

} // namespace nfse
