#pragma once
// The edge-case tables of the RPS writers: a document, a provider and a change to them, and what
// the XML must hold, must not hold, and which alerts the run raises.

#include "NFSeFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nfse_fixtures {

using TAjuste = std::function<void(TNFSe&, TNFSeWClass&)>;

struct TCasoBorda {
    const char* nome;
    TnfseProvedor provedor;
    TModelo modelo;
    TAjuste ajuste;
    std::vector<const char*> contem;
    std::vector<const char*> ausente;
    std::vector<const char*> alertas; // each alert line ends with its entry, in order
};

inline TEscrita EscreverCaso(TLayOutXML layout, TnfseProvedor provedor, TModelo modelo, const TAjuste& ajuste)
{
    TNFSe n;
    Preencher(n, modelo);
    TNFSeW w(&n);
    w.SetLayOutXML(layout);
    Configurar(w.NFSeWClass(), provedor);
    ajuste(n, w.NFSeWClass());
    return Escrever(n, w);
}

inline void VerificarCaso(TLayOutXML layout, const TCasoBorda& c)
{
    SCOPED_TRACE(c.nome);
    const TEscrita e = EscreverCaso(layout, c.provedor, c.modelo, c.ajuste);
    const std::string xml = e.xml.toStdString();
    for (const char* t : c.contem) EXPECT_TRUE(e.xml.contains(QString::fromUtf8(t))) << t << "\n" << xml;
    for (const char* t : c.ausente) EXPECT_FALSE(e.xml.contains(QString::fromUtf8(t))) << t << "\n" << xml;
    ASSERT_EQ(e.alertas.size(), qsizetype(c.alertas.size())) << e.alertas.join(QLatin1Char('\n')).toStdString();
    for (size_t i = 0; i < c.alertas.size(); ++i)
        EXPECT_TRUE(e.alertas[qsizetype(i)].endsWith(QString::fromUtf8(c.alertas[i])))
            << e.alertas[qsizetype(i)].toStdString();
    EXPECT_EQ(e.ok, c.alertas.empty());
}

} // namespace nfse_fixtures
