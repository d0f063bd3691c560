"""The texts of the game's record: the record strip and panel, export, and the statistics."""

KEYS = [
    "str_record_title", "str_record_empty", "str_record_exported",
    "str_record_export_failed", "str_stats", "str_stats_title", "str_stats_games", "str_stats_wins",
    "str_stats_draws", "str_stats_losses", "str_stats_kept", "str_stats_none",
]

# "%s" in str_record_exported is where the file's path goes.
TEXTS = {
    "zh": {
        "str_stats": "战绩",
        "str_record_title": "棋谱", "str_record_empty": "尚未走棋",
        "str_record_exported": "棋谱已保存到\n%s", "str_record_export_failed": "棋谱未能保存",
        "str_stats_title": "战绩", "str_stats_games": "局数", "str_stats_wins": "胜",
        "str_stats_draws": "和", "str_stats_losses": "负", "str_stats_kept": "最近的对局",
        "str_stats_none": "还没有下完的对局",
    },
    "en": {
        "str_stats": "Stats",
        "str_record_title": "Moves", "str_record_empty": "No moves yet", "str_record_exported": "The game was saved to\n%s",
        "str_record_export_failed": "The game could not be saved",
        "str_stats_title": "Statistics", "str_stats_games": "Games", "str_stats_wins": "Won",
        "str_stats_draws": "Drawn", "str_stats_losses": "Lost", "str_stats_kept": "Recent games",
        "str_stats_none": "No finished games yet",
    },
    "fr": {
        "str_stats": "Bilan",
        "str_record_title": "Coups", "str_record_empty": "Aucun coup joué", "str_record_exported": "La partie est enregistrée dans\n%s",
        "str_record_export_failed": "La partie n'a pas pu être enregistrée",
        "str_stats_title": "Statistiques", "str_stats_games": "Parties", "str_stats_wins": "Gagnées",
        "str_stats_draws": "Nulles", "str_stats_losses": "Perdues",
        "str_stats_kept": "Parties récentes", "str_stats_none": "Aucune partie terminée",
    },
    "it": {
        "str_stats": "Bilancio",
        "str_record_title": "Mosse", "str_record_empty": "Nessuna mossa", "str_record_exported": "Partita salvata in\n%s",
        "str_record_export_failed": "Impossibile salvare la partita",
        "str_stats_title": "Statistiche", "str_stats_games": "Partite", "str_stats_wins": "Vinte",
        "str_stats_draws": "Patte", "str_stats_losses": "Perse",
        "str_stats_kept": "Partite recenti", "str_stats_none": "Nessuna partita finita",
    },
    "de": {
        "str_stats": "Bilanz",
        "str_record_title": "Züge", "str_record_empty": "Noch kein Zug", "str_record_exported": "Die Partie steht in\n%s",
        "str_record_export_failed": "Die Partie wurde nicht gespeichert",
        "str_stats_title": "Statistik", "str_stats_games": "Partien", "str_stats_wins": "Siege",
        "str_stats_draws": "Remis", "str_stats_losses": "Niederl.",
        "str_stats_kept": "Letzte Partien", "str_stats_none": "Noch keine beendete Partie",
    },
    "ru": {
        "str_stats": "Итоги",
        "str_record_title": "Ходы", "str_record_empty": "Ходов ещё нет", "str_record_exported": "Партия сохранена в\n%s",
        "str_record_export_failed": "Партию не удалось сохранить",
        "str_stats_title": "Статистика", "str_stats_games": "Партии", "str_stats_wins": "Победы",
        "str_stats_draws": "Ничьи", "str_stats_losses": "Пораж.",
        "str_stats_kept": "Последние партии", "str_stats_none": "Сыгранных партий ещё нет",
    },
    "ko": {
        "str_stats": "전적",
        "str_record_title": "기보", "str_record_empty": "아직 수가 없습니다", "str_record_exported": "기보를 저장했습니다\n%s",
        "str_record_export_failed": "기보를 저장하지 못했습니다",
        "str_stats_title": "전적", "str_stats_games": "대국", "str_stats_wins": "승",
        "str_stats_draws": "무", "str_stats_losses": "패", "str_stats_kept": "최근 대국",
        "str_stats_none": "끝난 대국이 없습니다",
    },
    "ja": {
        "str_stats": "戦績",
        "str_record_title": "棋譜", "str_record_empty": "まだ指していません", "str_record_exported": "棋譜を保存しました\n%s",
        "str_record_export_failed": "棋譜を保存できませんでした",
        "str_stats_title": "戦績", "str_stats_games": "対局", "str_stats_wins": "勝",
        "str_stats_draws": "分", "str_stats_losses": "負", "str_stats_kept": "最近の対局",
        "str_stats_none": "終わった対局はありません",
    },
}


def fit_rules(default_font, title_font):
    """(keys, font, size, widest line) where the record's texts have a fixed room."""
    strip_h = 0.07 * 750
    return [
        # the record panel's title, between its export and close buttons (740 wide frame)
        (["str_record_title", "str_stats_title"], title_font, 40, 740 - 2 * 130),
        # the record strip (0.8 of the width), its text 0.52 of its height
        (["str_record_empty"], default_font, 0.52 * strip_h, 0.8 * 750 - 24),
        # the main menu's bottom row: a caption under a round icon (as the host buttons')
        (["str_stats"], default_font, 28, 92 + 0.05 * 750 - 6),
        # the statistics: row names left of four columns of numbers, their headings above them
        (["str_difficulty_%d" % i for i in range(6)] + ["str_challenge_mode", "str_double_mode"],
         default_font, 28, 0.43 * 700 - 0.08 * 700 - 8),
        (["str_stats_games", "str_stats_wins", "str_stats_draws", "str_stats_losses"],
         default_font, 21, 0.13 * 700 - 4),
        (["str_stats_kept"], default_font, 30, 0.84 * 700),
        (["str_stats_none"], default_font, 28, 0.84 * 700),
        # a toast wraps within 0.8 of the window
        (["str_record_exported", "str_record_export_failed"], default_font, 30, 0.8 * 750),
    ]
