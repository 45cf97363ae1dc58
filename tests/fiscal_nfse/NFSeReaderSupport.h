#pragma once
// One read as the reader's callers make it: a model, the text and the provider, the test
// Cidades.ini, then ReadDocument, with the message when it raised.

#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace nfse_leitor_apoio {

inline const QString kCidades = QStringLiteral(MIRAV_NFSE_DATA_DIR "/leitor");

struct TResultado {
    bool ok = false;
    QString erro; // the message when it raised
};

inline TResultado Ler(nfse::TNFSe& n, const QString& xml, nfse::TnfseProvedor provedor,
                      const std::function<void(nfse::TNFSeR&)>& ajuste = {})
{
    nfse::TNFSeR r(&n);
    r.Leitor.Arquivo = xml;
    r.Provedor = provedor;
    r.PathIniCidades = kCidades;
    if (ajuste) ajuste(r);
    TResultado res;
    try {
        res.ok = r.ReadDocument();
    } catch (const nfse::ERvdNFSeException& e) {
        res.erro = e.Message();
    }
    return res;
}

inline QString LerArquivo(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace nfse_leitor_apoio
