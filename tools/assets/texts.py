"""The game's texts in its eight languages, and the widths they must fit where they are shown.

Texts are written with real line breaks here; the strings files store a line break as a backslash
and a tab as "#", so neither character may appear in a text.
"""

import pictures
import record_texts
import ui
from art import SANS_CJK, SERIF_CJK_BOLD, text_width

LANGUAGES = ["zh", "en", "fr", "it", "de", "ru", "ko", "ja"]

KEYS = [
    "str_title", "str_home", "str_notice", "str_rate", "str_more", "str_about", "str_leaderboard",
    "str_single_mode", "str_double_mode", "str_challenge_mode", "str_continue",
    "str_continue_game", "str_renew", "str_ok", "str_cancel", "str_restart", "str_replay",
    "str_undo", "str_hints", "str_give_first", "str_reward_hint", "str_reward_undo",
    "str_waiting", "str_pvp_title", "str_side_red", "str_side_black", "str_red_chess",
    "str_black_chess", "str_red_win", "str_black_win", "str_win", "str_lost", "str_draw",
    "str_red_repeat", "str_black_repeat", "str_win_repeat", "str_lost_repeat", "str_draw_repeat",
    "str_check", "str_kill", "str_eat", "str_move_check", "str_illeagal", "str_sound_on",
    "str_sound_off", "str_setting_title", "str_setting_general", "str_setting_difficulty",
    "str_setting_color", "str_general_sound", "str_general_tips", "str_saved_game_lost",
    "str_store_moved_aside", "str_store_unwritable", "str_store_full",
] + [f"str_difficulty_{i}" for i in range(6)] + record_texts.KEYS

DIFFICULTY = {
    "zh": ["入门", "业余", "专业", "大师", "特级大师", "棋王"],
    "en": ["Beginner", "Amateur", "Expert", "Master", "Grandmaster", "Champion"],
    "fr": ["Débutant", "Amateur", "Expert", "Maître", "Grand maître", "Champion"],
    "it": ["Novizio", "Amatore", "Esperto", "Maestro", "Gran maestro", "Campione"],
    "de": ["Anfänger", "Amateur", "Experte", "Meister", "Großmeister", "Champion"],
    "ru": ["Новичок", "Игрок", "Эксперт", "Мастер", "Гроссмейстер", "Чемпион"],
    "ko": ["입문", "아마추어", "전문가", "마스터", "그랜드마스터", "챔피언"],
    "ja": ["入門", "アマ", "プロ", "マスター", "グランドマスター", "棋王"],
}

TEXTS = {
    "zh": {
        "str_title": "中国象棋", "str_home": "返回首页", "str_notice": "公告", "str_rate": "评分",
        "str_more": "更多", "str_about": "关于", "str_leaderboard": "排行榜",
        "str_single_mode": "人机对战", "str_double_mode": "双人对战",
        "str_challenge_mode": "残局挑战", "str_continue": "继续",
        "str_continue_game": "你有一盘未下完的棋，\n是否继续？", "str_renew": "新开一局",
        "str_ok": "确定", "str_cancel": "取消", "str_restart": "新局", "str_replay": "再来一局",
        "str_undo": "悔棋", "str_hints": "提示", "str_give_first": "让先",
        "str_reward_hint": "提示次数已用完，\n观看视频可获得3次提示。",
        "str_reward_undo": "悔棋次数已用完，\n观看视频可获得3次悔棋。",
        "str_waiting": "电脑思考中…", "str_pvp_title": "双人对战", "str_side_red": "红方走棋",
        "str_side_black": "黑方走棋", "str_red_chess": "红棋", "str_black_chess": "黑棋",
        "str_red_win": "红方胜", "str_black_win": "黑方胜", "str_win": "胜利", "str_lost": "失败",
        "str_draw": "和棋", "str_red_repeat": "红方长将判负", "str_black_repeat": "黑方长将判负",
        "str_win_repeat": "对方长将判负", "str_lost_repeat": "我方长将判负",
        "str_draw_repeat": "局面循环或步数超限，判和", "str_check": "将军", "str_kill": "绝杀",
        "str_eat": "吃", "str_move_check": "不能送将！", "str_illeagal": "走法不合规则",
        "str_sound_on": "音效开", "str_sound_off": "音效关", "str_setting_title": "设置",
        "str_setting_general": "通用", "str_setting_difficulty": "难度",
        "str_setting_color": "棋子颜色", "str_general_sound": "音效", "str_general_tips": "走法提示",
        "str_saved_game_lost": "存档的棋局无法恢复，已开始新的一局",
        "str_store_moved_aside": "存档已损坏：能读出的进度已保留，损坏的文件另存一旁。",
        "str_store_unwritable": "无法保存进度：数据文件夹不可写入。",
        "str_store_full": "磁盘已满：腾出空间之前无法保存进度。",
    },
    "en": {
        "str_title": "Xiangqi", "str_home": "Home", "str_notice": "Notice", "str_rate": "Rate",
        "str_more": "More", "str_about": "About", "str_leaderboard": "Ranking",
        "str_single_mode": "vs Computer", "str_double_mode": "Two Players",
        "str_challenge_mode": "Endgame Puzzles", "str_continue": "Continue",
        "str_continue_game": "You have an unfinished game.\nContinue it?",
        "str_renew": "New Game", "str_ok": "OK", "str_cancel": "Cancel", "str_restart": "Restart",
        "str_replay": "Play Again", "str_undo": "Undo", "str_hints": "Hint",
        "str_give_first": "AI First",
        "str_reward_hint": "No hints left.\nWatch a short video\nto get 3 more?",
        "str_reward_undo": "No undos left.\nWatch a short video\nto get 3 more?",
        "str_waiting": "Thinking…", "str_pvp_title": "Two Players", "str_side_red": "Red's turn",
        "str_side_black": "Black's turn", "str_red_chess": "Red", "str_black_chess": "Black",
        "str_red_win": "Red Wins", "str_black_win": "Black Wins", "str_win": "Victory",
        "str_lost": "Defeat", "str_draw": "Draw", "str_red_repeat": "Red loses by perpetual check",
        "str_black_repeat": "Black loses by perpetual check",
        "str_win_repeat": "Your opponent loses by perpetual check",
        "str_lost_repeat": "You lose by perpetual check",
        "str_draw_repeat": "Drawn by repetition or move limit", "str_check": "Check!",
        "str_kill": "Checkmate!", "str_eat": "Capture!",
        "str_move_check": "Your general would be in check", "str_illeagal": "Illegal move",
        "str_sound_on": "Sound", "str_sound_off": "Muted", "str_setting_title": "Settings",
        "str_setting_general": "General", "str_setting_difficulty": "Difficulty",
        "str_setting_color": "Piece Colour", "str_general_sound": "Sound",
        "str_general_tips": "Move tips",
        "str_saved_game_lost": "The saved game could not be restored. A new game begins.",
        "str_store_moved_aside": "The saved data was damaged. What could be read is kept; the damaged file was set aside.",
        "str_store_unwritable": "Your progress cannot be saved: the data folder cannot be written.",
        "str_store_full": "The disk is full: your progress cannot be saved until there is room.",
    },
    "fr": {
        "str_title": "Xiangqi", "str_home": "Accueil", "str_notice": "Avis", "str_rate": "Noter",
        "str_more": "Plus", "str_about": "À propos", "str_leaderboard": "Scores",
        "str_single_mode": "Contre l'IA", "str_double_mode": "À deux",
        "str_challenge_mode": "Problèmes", "str_continue": "Continuer",
        "str_continue_game": "Une partie est en cours.\nVoulez-vous la reprendre\u00a0?",
        "str_renew": "Recommencer", "str_ok": "OK", "str_cancel": "Annuler",
        "str_restart": "Rejouer", "str_replay": "Rejouer", "str_undo": "Retour",
        "str_hints": "Indice", "str_give_first": "Céder",
        "str_reward_hint": "Plus d'indices.\nRegarder une vidéo pour en obtenir 3\u00a0?",
        "str_reward_undo": "Plus de retours.\nRegarder une vidéo pour en obtenir 3\u00a0?",
        "str_waiting": "Réflexion…", "str_pvp_title": "À deux", "str_side_red": "Aux Rouges",
        "str_side_black": "Aux Noirs", "str_red_chess": "Rouges", "str_black_chess": "Noirs",
        "str_red_win": "Rouges gagnent", "str_black_win": "Noirs gagnent", "str_win": "Victoire",
        "str_lost": "Défaite", "str_draw": "Partie nulle",
        "str_red_repeat": "Les Rouges perdent par échec perpétuel",
        "str_black_repeat": "Les Noirs perdent par échec perpétuel",
        "str_win_repeat": "L'adversaire perd par échec perpétuel",
        "str_lost_repeat": "Vous perdez par échec perpétuel",
        "str_draw_repeat": "Nulle par répétition ou limite de coups", "str_check": "Échec\u00a0!",
        "str_kill": "Échec et mat\u00a0!", "str_eat": "Prise\u00a0!",
        "str_move_check": "Votre général serait en échec", "str_illeagal": "Coup illégal",
        "str_sound_on": "Son", "str_sound_off": "Muet", "str_setting_title": "Réglages",
        "str_setting_general": "Général", "str_setting_difficulty": "Difficulté",
        "str_setting_color": "Votre camp", "str_general_sound": "Son",
        "str_general_tips": "Aide",
        "str_saved_game_lost": "La partie enregistrée n'a pas pu être reprise. Une nouvelle partie commence.",
        "str_store_moved_aside": "Les données enregistrées étaient abîmées. Ce qui a pu être lu est gardé ; le fichier abîmé a été mis de côté.",
        "str_store_unwritable": "Votre progression ne peut pas être enregistrée : le dossier des données est protégé en écriture.",
        "str_store_full": "Le disque est plein : votre progression ne peut pas être enregistrée tant qu'il n'y a pas de place.",
    },
    "it": {
        "str_title": "Xiangqi", "str_home": "Menu", "str_notice": "Avviso", "str_rate": "Vota",
        "str_more": "Altri", "str_about": "Info", "str_leaderboard": "Classifica",
        "str_single_mode": "Contro il PC", "str_double_mode": "Due giocatori",
        "str_challenge_mode": "Problemi", "str_continue": "Continua",
        "str_continue_game": "C'è una partita in sospeso.\nVuoi continuarla?",
        "str_renew": "Nuova partita", "str_ok": "OK", "str_cancel": "Annulla",
        "str_restart": "Riavvia", "str_replay": "Rigioca", "str_undo": "Ritira",
        "str_hints": "Aiuto", "str_give_first": "Passa",
        "str_reward_hint": "Aiuti esauriti.\nGuarda un video per averne altri 3?",
        "str_reward_undo": "Ritiri esauriti.\nGuarda un video per averne altri 3?",
        "str_waiting": "Sto pensando…", "str_pvp_title": "Due giocatori",
        "str_side_red": "Rosso muove", "str_side_black": "Nero muove",
        "str_red_chess": "Rosso", "str_black_chess": "Nero", "str_red_win": "Vince il Rosso",
        "str_black_win": "Vince il Nero", "str_win": "Vittoria", "str_lost": "Sconfitta",
        "str_draw": "Patta", "str_red_repeat": "Il Rosso perde per scacco perpetuo",
        "str_black_repeat": "Il Nero perde per scacco perpetuo",
        "str_win_repeat": "L'avversario perde per scacco perpetuo",
        "str_lost_repeat": "Perdi per scacco perpetuo",
        "str_draw_repeat": "Patta per ripetizione o limite di mosse", "str_check": "Scacco!",
        "str_kill": "Scacco matto!", "str_eat": "Presa!",
        "str_move_check": "Il tuo generale sarebbe sotto scacco",
        "str_illeagal": "Mossa non valida", "str_sound_on": "Audio", "str_sound_off": "Muto",
        "str_setting_title": "Impostazioni", "str_setting_general": "Generale",
        "str_setting_difficulty": "Difficoltà", "str_setting_color": "Il tuo colore",
        "str_general_sound": "Audio", "str_general_tips": "Aiuti",
        "str_saved_game_lost": "La partita salvata non si può riprendere. Inizia una nuova partita.",
        "str_store_moved_aside": "I dati salvati erano danneggiati. Ciò che si è potuto leggere è conservato; il file danneggiato è stato messo da parte.",
        "str_store_unwritable": "I tuoi progressi non possono essere salvati: la cartella dei dati non è scrivibile.",
        "str_store_full": "Il disco è pieno: i tuoi progressi non possono essere salvati finché non c'è spazio.",
    },
    "de": {
        "str_title": "Xiangqi", "str_home": "Menü", "str_notice": "Hinweis",
        "str_rate": "Wertung", "str_more": "Mehr", "str_about": "Info",
        "str_leaderboard": "Rangliste", "str_single_mode": "Gegen den Computer",
        "str_double_mode": "Zu zweit", "str_challenge_mode": "Endspiele",
        "str_continue": "Weiter",
        "str_continue_game": "Eine Partie ist noch offen.\nMöchtest du weiterspielen?",
        "str_renew": "Neue Partie", "str_ok": "OK", "str_cancel": "Abbrechen",
        "str_restart": "Neustart", "str_replay": "Revanche", "str_undo": "Zurück",
        "str_hints": "Tipp", "str_give_first": "Passen",
        "str_reward_hint": "Keine Tipps mehr.\nVideo ansehen und 3 Tipps erhalten?",
        "str_reward_undo": "Keine Rücknahmen mehr.\nVideo ansehen und 3 Rücknahmen erhalten?",
        "str_waiting": "Denke nach…", "str_pvp_title": "Zu zweit", "str_side_red": "Zug: Rot",
        "str_side_black": "Zug: Schwarz", "str_red_chess": "Rot", "str_black_chess": "Schwarz",
        "str_red_win": "Rot siegt", "str_black_win": "Schwarz siegt", "str_win": "Sieg",
        "str_lost": "Niederlage", "str_draw": "Remis",
        "str_red_repeat": "Rot verliert durch Dauerschach",
        "str_black_repeat": "Schwarz verliert durch Dauerschach",
        "str_win_repeat": "Der Gegner verliert durch Dauerschach",
        "str_lost_repeat": "Verloren durch Dauerschach",
        "str_draw_repeat": "Remis durch Wiederholung oder Zuglimit", "str_check": "Schach!",
        "str_kill": "Schachmatt!", "str_eat": "Geschlagen!",
        "str_move_check": "Dein General stünde im Schach", "str_illeagal": "Ungültiger Zug",
        "str_sound_on": "Ton an", "str_sound_off": "Ton aus", "str_setting_title": "Einstellungen",
        "str_setting_general": "Allgemein", "str_setting_difficulty": "Spielstärke",
        "str_setting_color": "Deine Farbe", "str_general_sound": "Ton",
        "str_general_tips": "Zughilfe",
        "str_saved_game_lost": "Die gespeicherte Partie ließ sich nicht laden. Eine neue Partie beginnt.",
        "str_store_moved_aside": "Die gespeicherten Daten waren beschädigt. Was sich lesen ließ, bleibt erhalten; die beschädigte Datei wurde beiseitegelegt.",
        "str_store_unwritable": "Dein Fortschritt kann nicht gespeichert werden: Der Datenordner ist schreibgeschützt.",
        "str_store_full": "Der Datenträger ist voll: Dein Fortschritt kann erst wieder gespeichert werden, wenn Platz frei ist.",
    },
    "ru": {
        "str_title": "Сянци", "str_home": "Меню", "str_notice": "Важно", "str_rate": "Оценить",
        "str_more": "Ещё", "str_about": "Об игре", "str_leaderboard": "Рейтинг",
        "str_single_mode": "С компьютером", "str_double_mode": "Вдвоём",
        "str_challenge_mode": "Задачи", "str_continue": "Продолжить",
        "str_continue_game": "Есть неоконченная партия.\nПродолжить её?",
        "str_renew": "Новая партия", "str_ok": "ОК", "str_cancel": "Отмена",
        "str_restart": "Заново", "str_replay": "Ещё раз", "str_undo": "Назад",
        "str_hints": "Совет", "str_give_first": "Пас",
        "str_reward_hint": "Подсказки закончились.\nПосмотреть видео и получить ещё 3?",
        "str_reward_undo": "Возвратов больше нет.\nПосмотреть видео и получить ещё 3?",
        "str_waiting": "Думаю…", "str_pvp_title": "Вдвоём", "str_side_red": "Ход красных",
        "str_side_black": "Ход чёрных", "str_red_chess": "Красные", "str_black_chess": "Чёрные",
        "str_red_win": "Победа красных", "str_black_win": "Победа чёрных", "str_win": "Победа",
        "str_lost": "Поражение", "str_draw": "Ничья",
        "str_red_repeat": "Красные проиграли за вечный шах",
        "str_black_repeat": "Чёрные проиграли за вечный шах",
        "str_win_repeat": "Соперник проиграл за вечный шах",
        "str_lost_repeat": "Поражение за вечный шах",
        "str_draw_repeat": "Ничья: повторение позиции или лимит ходов", "str_check": "Шах!",
        "str_kill": "Мат!", "str_eat": "Взятие!",
        "str_move_check": "Ваш генерал окажется под шахом", "str_illeagal": "Так ходить нельзя",
        "str_sound_on": "Звук", "str_sound_off": "Тишина", "str_setting_title": "Настройки",
        "str_setting_general": "Общие", "str_setting_difficulty": "Сложность",
        "str_setting_color": "Цвет фигур", "str_general_sound": "Звук",
        "str_general_tips": "Метки",
        "str_saved_game_lost": "Сохранённую партию не удалось восстановить. Начинается новая партия.",
        "str_store_moved_aside": "Сохранённые данные повреждены. Всё, что удалось прочитать, сохранено; повреждённый файл отложен в сторону.",
        "str_store_unwritable": "Прогресс не сохраняется: в папку данных нельзя записывать.",
        "str_store_full": "Диск заполнен: прогресс не сохранится, пока не освободится место.",
    },
    "ko": {
        "str_title": "중국 장기", "str_home": "홈", "str_notice": "공지", "str_rate": "평가",
        "str_more": "더보기", "str_about": "정보", "str_leaderboard": "순위",
        "str_single_mode": "컴퓨터 대전", "str_double_mode": "2인 대전",
        "str_challenge_mode": "묘수풀이", "str_continue": "계속",
        "str_continue_game": "끝나지 않은 대국이 있습니다.\n이어서 두시겠습니까?",
        "str_renew": "새 대국", "str_ok": "확인", "str_cancel": "취소", "str_restart": "재시작",
        "str_replay": "한 판 더", "str_undo": "무르기", "str_hints": "힌트",
        "str_give_first": "선 양보",
        "str_reward_hint": "힌트를 모두 썼습니다.\n영상을 보고 힌트 3개를 받으시겠습니까?",
        "str_reward_undo": "무르기를 모두 썼습니다.\n영상을 보고 무르기 3개를 받으시겠습니까?",
        "str_waiting": "생각 중…", "str_pvp_title": "2인 대전", "str_side_red": "홍의 차례",
        "str_side_black": "흑의 차례", "str_red_chess": "홍", "str_black_chess": "흑",
        "str_red_win": "홍 승리", "str_black_win": "흑 승리", "str_win": "승리",
        "str_lost": "패배", "str_draw": "무승부", "str_red_repeat": "홍, 연속 장군으로 패배",
        "str_black_repeat": "흑, 연속 장군으로 패배", "str_win_repeat": "상대의 연속 장군 반칙승",
        "str_lost_repeat": "연속 장군으로 반칙패", "str_draw_repeat": "수순 반복 또는 수 제한으로 무승부",
        "str_check": "장군!", "str_kill": "외통!", "str_eat": "잡았다!",
        "str_move_check": "그렇게 두면 장이 잡힙니다", "str_illeagal": "둘 수 없는 수입니다",
        "str_sound_on": "소리 켬", "str_sound_off": "소리 끔", "str_setting_title": "설정",
        "str_setting_general": "일반", "str_setting_difficulty": "난이도",
        "str_setting_color": "기물 색", "str_general_sound": "효과음",
        "str_general_tips": "수 표시",
        "str_saved_game_lost": "저장된 대국을 불러올 수 없어 새 대국을 시작합니다.",
        "str_store_moved_aside": "저장된 데이터가 손상되었습니다. 읽을 수 있는 것은 남겼고, 손상된 파일은 따로 보관했습니다.",
        "str_store_unwritable": "진행 상황을 저장할 수 없습니다: 데이터 폴더에 쓸 수 없습니다.",
        "str_store_full": "디스크가 가득 찼습니다: 공간이 생길 때까지 진행 상황을 저장할 수 없습니다.",
    },
    "ja": {
        "str_title": "中国象棋", "str_home": "ホーム", "str_notice": "お知らせ", "str_rate": "評価",
        "str_more": "その他", "str_about": "概要", "str_leaderboard": "順位",
        "str_single_mode": "コンピュータ対戦", "str_double_mode": "二人対戦",
        "str_challenge_mode": "詰め象棋", "str_continue": "続ける",
        "str_continue_game": "途中の対局があります。\n続けますか？", "str_renew": "新しく指す",
        "str_ok": "OK", "str_cancel": "キャンセル", "str_restart": "再戦",
        "str_replay": "もう一局", "str_undo": "待った", "str_hints": "ヒント",
        "str_give_first": "譲る",
        "str_reward_hint": "ヒントがありません。\n動画を見てヒントを3回もらいますか？",
        "str_reward_undo": "待ったがありません。\n動画を見て待ったを3回もらいますか？",
        "str_waiting": "考え中…", "str_pvp_title": "二人対戦", "str_side_red": "赤の手番",
        "str_side_black": "黒の手番", "str_red_chess": "赤", "str_black_chess": "黒",
        "str_red_win": "赤の勝ち", "str_black_win": "黒の勝ち", "str_win": "勝利",
        "str_lost": "敗北", "str_draw": "引き分け", "str_red_repeat": "赤の連続王手で反則負け",
        "str_black_repeat": "黒の連続王手で反則負け", "str_win_repeat": "相手の連続王手で反則勝ち",
        "str_lost_repeat": "連続王手で反則負け", "str_draw_repeat": "同一局面の繰り返しか手数制限で引き分け",
        "str_check": "王手", "str_kill": "詰み", "str_eat": "駒取り",
        "str_move_check": "その手では将が取られます", "str_illeagal": "その手は指せません",
        "str_sound_on": "音あり", "str_sound_off": "音なし", "str_setting_title": "設定",
        "str_setting_general": "一般", "str_setting_difficulty": "難易度",
        "str_setting_color": "駒の色", "str_general_sound": "効果音",
        "str_general_tips": "着手表示",
        "str_saved_game_lost": "保存された対局を再開できないため、新しい対局を始めます。",
        "str_store_moved_aside": "保存データが壊れていました。読み出せたものは残し、壊れたファイルは別に保管しました。",
        "str_store_unwritable": "進行状況を保存できません：データフォルダに書き込めません。",
        "str_store_full": "ディスクがいっぱいです：空きができるまで進行状況を保存できません。",
    },
}

DEFAULT_FONT = SANS_CJK      # what fonts/font_opposans.ttf is staged from
TITLE_FONT = SERIF_CJK_BOLD  # what fonts/font.ttf is staged from


# Where the code shrinks a text to its room (TzLabelUtils::fitFontSize), it may shrink it to this
# share of its size at least; a text that would need more does not fit.
LEAST_SHRINK = 0.72
# The dialog message's font size, as a share of the frame's width.
PROMPT_MESSAGE_SIZE = 0.052


def fit_rules():
    """(keys, font, size, widest line[, least shrink[, most lines]]) for every place where a
    text has a fixed room; with a least shrink, the code shrinks a longer text to fit, down to
    that share; with most lines, the text wraps at the room onto that many lines at most."""
    small_w, small_h = ui.BUTTONS["small"]
    mid_w, mid_h = ui.BUTTONS["mid"]
    prompt_w, prompt_h = ui.BUTTONS["prompt"]
    big_w, big_h = ui.BUTTONS["big"]

    def icon_caption_room(w, h):
        # caption centred at 0.62 w; the icon is scaled to 0.5 h and its glyph fills 0.9 of
        # that, so it ends at 0.28 w + 0.23 h
        centre = 0.62 * w
        return 2 * min(centre - (0.28 * w + 0.23 * h) - 3, w - 6 - centre)

    box_w = 0.76 * 800
    switch_w = ui.switch_track().width
    radio_w = ui.radio(False).width
    banner_w, banner_h = ui.BANNER
    plate_w, plate_h = ui.PLATE
    prompt_frame_w, _ = pictures.PROMPT
    # between the dialog frame's corner ornaments
    prompt_room = prompt_frame_w - 2 * pictures.PANEL_ORNAMENT
    difficulty = [f"str_difficulty_{i}" for i in range(6)]
    return [
        (["str_restart", "str_hints", "str_undo", "str_give_first"], DEFAULT_FONT, 0.3 * small_h,
         icon_caption_room(small_w, small_h)),
        (["str_replay", "str_home"], DEFAULT_FONT, 0.3 * mid_h, icon_caption_room(mid_w, mid_h)),
        (["str_continue", "str_renew", "str_ok", "str_cancel"], DEFAULT_FONT, 0.33 * prompt_h,
         prompt_w - 24),
        (["str_continue_game", "str_reward_hint", "str_reward_undo"], DEFAULT_FONT,
         PROMPT_MESSAGE_SIZE * prompt_frame_w, prompt_room, None, 3),
        (["str_single_mode", "str_double_mode", "str_challenge_mode"], TITLE_FONT, 0.33 * big_h,
         big_w - 40),
        (["str_rate", "str_more", "str_about", "str_notice", "str_leaderboard", "str_sound_on",
          "str_sound_off"], DEFAULT_FONT, 28, 92 + 0.05 * 750 - 6),
        # the title box (0.4 of the width) less a margin of 0.03 of the width each side
        (difficulty + ["str_pvp_title"], TITLE_FONT, 0.055 * 750, (0.4 - 0.06) * 750,
         LEAST_SHRINK),
        # between the side view's two kings (discs of 78 at 0.29 and 0.71 of the width), with a
        # margin of 0.02 of the width to each
        (["str_side_red", "str_side_black"], DEFAULT_FONT, 0.05 * 750, (0.42 - 0.04) * 750 - 78,
         LEAST_SHRINK),
        # the result, once the game has ended, in the side view without its kings
        (["str_win", "str_lost", "str_draw", "str_red_win", "str_black_win"], DEFAULT_FONT,
         0.05 * 750, 0.8 * 750),
        (["str_title"], TITLE_FONT, 0.14 * 750, 720),
        (["str_win", "str_lost", "str_draw", "str_red_win", "str_black_win"], TITLE_FONT,
         ui.PLATE_TITLE[0] * plate_h, ui.PLATE_TITLE[1] * plate_w, LEAST_SHRINK),
        (["str_check", "str_kill", "str_eat"], DEFAULT_FONT, ui.BANNER_WORD[0] * banner_h,
         ui.BANNER_WORD[1] * banner_w, LEAST_SHRINK),
        (["str_setting_general", "str_setting_color", "str_setting_difficulty"], DEFAULT_FONT,
         0.04 * 800, 560),
        # Settings panel (800 wide; boxes 0.76 of it): white labels must stay on their dark box.
        (["str_general_sound"], DEFAULT_FONT, 40, 0.22 * box_w - 12),
        (["str_general_tips"], DEFAULT_FONT, 40,
         0.71 * box_w - (0.22 * box_w + 0.009 * 800 + switch_w) - 8),
        (["str_red_chess", "str_difficulty_0", "str_difficulty_2"], DEFAULT_FONT, 40,
         0.66 * box_w - 0.5 * radio_w - (0.16 * box_w + 0.5 * radio_w + 0.009 * 800) - 12),
        (["str_black_chess", "str_difficulty_1", "str_difficulty_3"], DEFAULT_FONT, 40,
         box_w - (0.66 * box_w + 0.5 * radio_w + 0.009 * 800) - 12),
        (["str_setting_title"], TITLE_FONT, 0.08 * 800, 600),
        (["str_waiting"], DEFAULT_FONT, 0.05 * 750, 600),
    ] + record_texts.fit_rules(DEFAULT_FONT, TITLE_FONT)


def wrapped_lines(line, face, size, room):
    """The lines a text takes when wrapped at the room as the labels wrap it: between words,
    or between any two characters of a text written without spaces."""
    units = line.split(" ") if " " in line else list(line)
    gap = " " if " " in line else ""
    count, current = 1, ""
    for unit in units:
        candidate = current + gap + unit if current else unit
        if current and text_width(candidate, face, size) > room:
            count, current = count + 1, unit
        else:
            current = candidate
    return count


def table(lang):
    out = dict(TEXTS[lang])
    out.update(record_texts.TEXTS[lang])
    for i, name in enumerate(DIFFICULTY[lang]):
        out[f"str_difficulty_{i}"] = name
    return out


def check():
    """Every language has every key, no forbidden character, and every text fits its room."""
    problems = []
    for lang in LANGUAGES:
        t = table(lang)
        missing = sorted(set(KEYS) - set(t))
        extra = sorted(set(t) - set(KEYS))
        if missing or extra:
            problems.append(f"{lang}: missing {missing}, unknown {extra}")
        for key, text in t.items():
            if "\\" in text or "#" in text or "\t" in text:
                problems.append(f"{lang} {key}: backslash, '#' or tab in the text")
        for rule in fit_rules():
            keys, face, size, room = rule[:4]
            least = rule[4] if len(rule) > 4 and rule[4] is not None else 1.0
            if len(rule) > 5:
                for key in keys:
                    lines = sum(wrapped_lines(line, face, int(round(size)), room)
                                for line in t.get(key, "").split("\n"))
                    if lines > rule[5]:
                        problems.append(f"{lang} {key}: {lines} lines, room for {rule[5]}")
                continue
            for key in keys:
                for line in t.get(key, "").split("\n"):
                    w = text_width(line, face, int(round(size)))
                    if w * least > room:
                        problems.append(f"{lang} {key}: '{line}' is {w:.0f} wide, room {room:.0f}"
                                        f" (at {least:.0%} of its size at least)")
    return problems


def encoded(text):
    return text.replace("\n", "\\").replace("\t", "#")
