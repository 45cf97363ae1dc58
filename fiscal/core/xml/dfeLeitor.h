#pragma once
// Text-scanning reader of the fiscal XML: cuts one group at a time out of its parent's text and
// reads typed field values by tag name. It builds no tree and does not interpret namespaces.

#include "fiscal/core/xml/dfeGerador.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace dfe {

// XML entities and character references of a text, decoded in one left-to-right pass; a text
// holding a CDATA section only loses its first CDATA markers. Trimmed.
QString DecodeXmlEntities(const QString& texto);

class TLeitor {
public:
    static constexpr int NiveisLeitor = 11;

    TLeitor();

    QString Arquivo;
    QString Grupo;

    // Line breaks of the file become CR LF. Raises the file error when it cannot be read.
    bool CarregarArquivo(const QString& CaminhoArquivo);

    // The item-th group TagInicio inside the level nivel - 1 text, tags included; "" when absent.
    QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // Text, integer, real or date-time by kind; "" (tcStr, tcEsp) or 0 when absent. Raises for
    // the unreadable kinds and for malformed dates.
    QVariant rCampo(TdfeTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QString rAtributo(const QString& Atributo, const QString& Tag = QString());
    static int PosLast(const QString& SubStr, const QString& S);

    const QString& Nivel(int n) const { return FNivel.at(n); }

private:
    // Grupo in upper case, kept while Grupo stays the same: rCampo reads many fields of one group.
    const QString& GrupoMaiusculo();

    QStringList FNivel;
    // Where the last item of a level was found, so reading the items 1, 2, 3... of one parent
    // resumes from there: the whole list is read in one pass instead of once per item.
    struct TCursor {
        QString Texto; // the parent text it was found in, held so its storage is not reused
        QString Fecha;
        int Item = 0;          // closings skipped
        qsizetype Posicao = 0; // offset after them
    };
    TCursor FCursor[NiveisLeitor];
    QString FGrupoConvertido;
    QString FGrupoMaiusculo;
};

} // namespace dfe
