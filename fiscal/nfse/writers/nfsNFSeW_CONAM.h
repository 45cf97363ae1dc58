#pragma once
// The RPS of the CONAM layout (proCONAM): one flat Reg20Item record, never prefixed, amounts
// with the decimal comma, the taker's and the place of service's addresses written out, and
// a Reg30 list of the federal taxes with a rate. The batch of the request generator wraps it.

#include "fiscal/nfse/writers/nfsNFSeW.h"

namespace nfse {

class TNFSeW_CONAM : public TNFSeWClass {
public:
    explicit TNFSeW_CONAM(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_CONAM"); }

    // Only the letters a to z raised: an accented letter stays as it is.
    static QString Maiusculas(const QString& s);
    // A city as the provider takes it: apostrophes as blanks, in capitals.
    static QString Cidade(const QString& s);
    // The taker's document without ".", "-" and "/", in capitals ("CONSUMIDOR" for none).
    static QString DocumentoTomador(const QString& s);

protected:
    const TMoldura* Moldura() const override;
    void GerarCorpo() override;

private:
    void GerarLocalPrestacao();
    void GerarTributos();
    void CampoSimples(dfe::TdfeTipoCampo tipo, const char* tag, int min, int max, int ocorrencias,
                      const QVariant& valor, const char* descricao = "")
    {
        Campo(tipo, "", tag, min, max, ocorrencias, valor, descricao);
    }
};

} // namespace nfse
