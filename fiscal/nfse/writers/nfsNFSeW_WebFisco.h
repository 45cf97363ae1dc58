#pragma once
// The RPS of the WebFisco layout (proWebFisco): an EnvNfe record of short tags, each with its
// xsi:type, that carries the provider's login with the invoice and fixed slots for eight service
// lines and six invoices, of which only the first service line is filled. In homologation the
// login is one of the provider's test sets, settings of the installation.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_WebFisco : public TNFSeWClass {
public:
    explicit TNFSeW_WebFisco(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_WebFisco"); }

protected:
    const TMoldura* Moldura() const override;
    // The login is checked here, before anything is written.
    void AplicarOpcoes() override;
    void GerarCorpo() override;

private:
    struct TLogin {
        qlonglong usuario = 0, senha = 0;
        QString prefeitura, cnpj;
    };
    TLogin Login() const;
    void GerarTomador();
    void GerarSlots();
    void GerarValores();
    void C(dfe::TdfeTipoCampo tipo, const QString& tag, int max, const QVariant& valor);
    void C(dfe::TdfeTipoCampo tipo, const char* tag, int max, const QVariant& valor)
    {
        C(tipo, QString::fromLatin1(tag), max, valor);
    }
};

} // namespace nfse
