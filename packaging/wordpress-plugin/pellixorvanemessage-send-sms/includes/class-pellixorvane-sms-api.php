<?php
/**
 * The PellixSMS public sending API: one SMS, and the account's balance.
 *
 * @package PellixorvaneSms
 */

defined( 'ABSPATH' ) || exit;

/**
 * A client of the gateway for one account. The key goes only to the gateway,
 * over HTTPS with the certificate checked; it is never logged or shown.
 */
class Pellixorvane_Sms_Api {

	/**
	 * The largest reply read, in bytes.
	 */
	const REPLY_LIMIT = 65536;

	/**
	 * The account's user id.
	 *
	 * @var string
	 */
	private $user_id;

	/**
	 * The account's API key.
	 *
	 * @var string
	 */
	private $api_key;

	/**
	 * A client for these credentials.
	 *
	 * @param string $user_id The account's user id.
	 * @param string $api_key The account's API key.
	 */
	public function __construct( $user_id, $api_key ) {
		$this->user_id = (string) $user_id;
		$this->api_key = (string) $api_key;
	}

	/**
	 * Whether both credentials are there.
	 *
	 * @return bool
	 */
	public function is_configured() {
		return '' !== $this->user_id && '' !== $this->api_key;
	}

	/**
	 * Sends one transactional SMS.
	 *
	 * @param string $sender_id An approved transactional sender ID.
	 * @param string $to        The number, "07XXXXXXXX".
	 * @param string $message   The text.
	 * @return array|WP_Error The gateway's reply (its "serverRef" identifies the SMS), or why not.
	 */
	public function send( $sender_id, $to, $message ) {
		return $this->post(
			'/api/sms/send',
			array(
				'sender_id' => (string) $sender_id,
				'to'        => (string) $to,
				'message'   => (string) $message,
			)
		);
	}

	/**
	 * The account's balance and status.
	 *
	 * @return array|WP_Error Keys "account_balance" and "account_status", or why not.
	 */
	public function balance() {
		$reply = $this->post( '/api/sms/balance', array() );
		if ( is_wp_error( $reply ) ) {
			return $reply;
		}
		if ( ! isset( $reply['result'] ) || ! is_array( $reply['result'] ) ) {
			return new WP_Error( 'pellixorvane_sms_reply', __( 'Unexpected reply from PellixSMS.', 'pellixorvane-sms' ) );
		}
		return array(
			'account_balance' => isset( $reply['result']['account_balance'] ) ? (string) $reply['result']['account_balance'] : '',
			'account_status'  => isset( $reply['result']['account_status'] ) ? (string) $reply['result']['account_status'] : '',
		);
	}

	/**
	 * Posts a form with the credentials to a path of the gateway.
	 *
	 * @param string               $path   The endpoint's path.
	 * @param array<string,string> $fields The fields after the credentials.
	 * @return array|WP_Error The decoded reply of a success, or why not.
	 */
	private function post( $path, array $fields ) {
		if ( ! $this->is_configured() ) {
			return new WP_Error( 'pellixorvane_sms_credentials', __( 'The User ID or API Key is missing.', 'pellixorvane-sms' ) );
		}
		// The base address may end in "/"; the paths start with one.
		$response = wp_remote_post(
			rtrim( PELLIXORVANE_SMS_API_BASE, '/' ) . $path,
			array(
				'timeout'             => 15,
				'redirection'         => 0,
				'limit_response_size' => self::REPLY_LIMIT,
				'headers'             => array( 'Accept' => 'application/json' ),
				'body'                => array_merge(
					array(
						'api_key' => $this->api_key,
						'user_id' => $this->user_id,
					),
					$fields
				),
			)
		);
		if ( is_wp_error( $response ) ) {
			return $response;
		}
		$status = (int) wp_remote_retrieve_response_code( $response );
		$reply  = json_decode( (string) wp_remote_retrieve_body( $response ), true );
		if ( ! is_array( $reply ) ) {
			/* translators: %d: HTTP status code. */
			return new WP_Error( 'pellixorvane_sms_reply', sprintf( __( 'Unexpected reply from PellixSMS (HTTP %d).', 'pellixorvane-sms' ), $status ) );
		}
		if ( 200 !== $status || ! isset( $reply['status'] ) || 'success' !== $reply['status'] ) {
			$message = isset( $reply['message'] ) && is_string( $reply['message'] ) ? $reply['message'] : __( 'no reason given', 'pellixorvane-sms' );
			/* translators: 1: HTTP status code, 2: the gateway's message. */
			return new WP_Error( 'pellixorvane_sms_refused', sprintf( __( 'PellixSMS error (%1$d): %2$s', 'pellixorvane-sms' ), $status, $message ) );
		}
		return $reply;
	}
}
