-- The month calendar's counts of every professional and the big agenda grid's day read the
-- appointments by their start alone.
CREATE INDEX IDX_HORARIO_INICIO ON CAD_HORARIO (HORARIO_INICIO);
